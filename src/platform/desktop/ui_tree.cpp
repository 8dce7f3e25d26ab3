/*
 * Finds the button or slider under a point by walking the UI; whether that element takes presses
 * is a separate question.
 */
#include "platform/desktop/ui_tree.h"

namespace tl {

std::optional<UiNode> pressTarget(const World& world, Vec2 point) {
    std::optional<UiNode> hit;
    visitUi(world, [&](const UiNode& node) {
        if (!node.rect.contains(point)) return;
        // Each match replaces the one before, so where controls overlap the last visited wins,
        // even a disabled one.
        if (node.object->getComponent<Button>() || node.object->getComponent<Slider>()) hit = node;
    });
    return hit;
}

bool acceptsPress(const UiNode& node) {
    if (!node.interactable) return false;
    if (const Button* button = node.object->getComponent<Button>()) return button->acceptsPresses();
    const Slider* slider = node.object->getComponent<Slider>();
    return slider && slider->isActiveAndEnabled();
}

}  // namespace tl
