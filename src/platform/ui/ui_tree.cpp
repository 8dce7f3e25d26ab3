/*
 * Finds what a press lands on and whether the 3D view is hidden by walking the tree afresh;
 * acceptsPress judges a node by the group flag recorded during such a walk.
 */
#include "platform/ui/ui_tree.h"

namespace tl {

std::optional<UiNode> pressTarget(const World& world, Vec2 point) {
    std::optional<UiNode> hit;
    visitUi(world, [&](const UiNode& node) {
        if (!node.rect.contains(point)) return;
        // Later nodes lie on top, so the last match wins, even a disabled button.
        if (node.object->getComponent<Button>() || node.object->getComponent<Slider>()) hit = node;
    });
    return hit;
}

bool acceptsPress(const UiNode& node) {
    if (!node.interactable) return false;
    // On an object with both controls, the button alone decides.
    if (const Button* button = node.object->getComponent<Button>()) return button->acceptsPresses();
    const Slider* slider = node.object->getComponent<Slider>();
    return slider && slider->isActiveAndEnabled();
}

bool uiCoversScreen(const World& world) {
    bool covered = false;
    visitUi(world, [&](const UiNode& node) {
        // Without the covered test, a later full-screen label would reset the result to false.
        if (covered || node.alpha < 1.f) return;
        // One element must span everything: two 640-wide halves do not count.
        if (node.rect.x > 0.f || node.rect.y > 0.f ||
            node.rect.x + node.rect.width < kReferenceWidth ||
            node.rect.y + node.rect.height < kReferenceHeight)
            return;
        const Image* image = node.object->getComponent<Image>();
        // A sprite may have see-through pixels; only a plain colour is known to cover.
        covered = image && image->enabled() && image->sprite.empty() && image->color.w >= 1.f &&
                  image->fillAmount >= 1.f;
    });
    return covered;
}

}  // namespace tl
