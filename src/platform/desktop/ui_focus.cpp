/*
 * Walks the UI tree afresh for each step and refresh, keeping between calls just a GameObject
 * pointer and the rectangle last seen for it. That pointer may outlive its object, so it is
 * matched against the nodes of the current walk first. press() therefore refreshes before it
 * dereferences the pointer to queue the click.
 */
#include "platform/desktop/ui_focus.h"

#include <vector>

#include "platform/ui/ui_events.h"
#include "platform/ui/ui_tree.h"

namespace tl {

namespace {

// A button a press at its centre would reach now: shown, taking presses, and on top there.
bool reachable(const World& world, const UiNode& node) {
    if (!node.object->getComponent<Button>() || !(node.alpha > 0.f) || !acceptsPress(node))
        return false;
    std::optional<UiNode> top = pressTarget(world, node.rect.center());
    return top && top->object == node.object;
}

}  // namespace

void UiFocus::step(const World& world, int by) {
    std::vector<UiNode> buttons;
    visitUi(world, [&](const UiNode& node) {
        if (reachable(world, node)) buttons.push_back(node);
    });
    if (buttons.empty()) {
        focused_ = nullptr;
        return;
    }
    const int count = static_cast<int>(buttons.size());
    // Stays -1 when nothing is focused or the focused button is unreachable now.
    int at = -1;
    for (int i = 0; i < count; ++i)
        if (buttons[static_cast<std::size_t>(i)].object == focused_) at = i;
    // The second modulo wraps negative results: with 3 buttons, from 0 by -1, (-1 % 3 + 3) % 3
    // gives 2, the last.
    int next = at < 0 ? (by > 0 ? 0 : count - 1) : ((at + by) % count + count) % count;
    focused_ = buttons[static_cast<std::size_t>(next)].object;
    rect_ = buttons[static_cast<std::size_t>(next)].rect;
}

bool UiFocus::press(const World& world, UiEvents& events) {
    refresh(world);
    if (!focused_) return false;
    events.queue(UiEvents::Kind::Click, *focused_);
    return true;
}

void UiFocus::refresh(const World& world) {
    if (!focused_) return;
    bool found = false;
    visitUi(world, [&](const UiNode& node) {
        if (node.object != focused_ || !reachable(world, node)) return;
        found = true;
        rect_ = node.rect;
    });
    if (!found) focused_ = nullptr;
}

std::optional<UiRect> UiFocus::rect() const {
    if (!focused_) return std::nullopt;
    return rect_;
}

}  // namespace tl
