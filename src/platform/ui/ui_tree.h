#pragma once
// The UI elements of the loaded scenes in drawing order: root objects in creation order,
// each followed by its children in order, so a later element lies on top. Canvas groups
// pass their opacity and interactable flag down to everything under them.
#include <algorithm>
#include <cmath>
#include <optional>

#include "platform/scene/game_object.h"
#include "platform/scene/world.h"
#include "platform/ui/widgets.h"

namespace tl {

struct UiNode {
    GameObject* object;
    UiRect rect;
    float alpha;        // product of the canvas groups above it (and on it)
    bool interactable;  // every canvas group above it lets presses through
};

namespace ui_tree_detail {

template <class Visit>
void visit(GameObject& object, float alpha, bool interactable, Visit& visitor) {
    if (!object.activeInHierarchy() || object.isDestroyed()) return;
    if (const CanvasGroup* group = object.getComponent<CanvasGroup>(); group && group->enabled()) {
        // Not a number: the default, fully shown.
        alpha *= std::isfinite(group->alpha) ? std::clamp(group->alpha, 0.f, 1.f) : 1.f;
        interactable = interactable && group->interactable;
    }
    if (object.rect) visitor(UiNode{&object, *object.rect, alpha, interactable});
    for (Transform* child : object.transform().children())
        visit(child->gameObject(), alpha, interactable, visitor);
}

}  // namespace ui_tree_detail

template <class Visit>
void visitUi(const World& world, Visit&& visitor) {
    for (const auto& object : world.objects())
        if (!object->transform().parent()) ui_tree_detail::visit(*object, 1.f, true, visitor);
}

// The element a press at `point` (reference pixels) lands on: the topmost button or slider
// under it, whether or not it takes presses now. nullopt when the press misses the UI's
// controls.
std::optional<UiNode> pressTarget(const World& world, Vec2 point);

// Whether a press on this element reaches its button now.
bool acceptsPress(const UiNode& node);

// Whether an opaque plain image covers the whole reference screen, so nothing of the 3D view
// would show (menus and loading screens): the front end then skips drawing it.
bool uiCoversScreen(const World& world);

}  // namespace tl
