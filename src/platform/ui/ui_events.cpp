/*
 * Delivers queued presses to the buttons of their target objects, in queue order. Two lists take
 * turns, so presses queued by a handler wait for the next dispatch.
 */
#include "platform/ui/ui_events.h"

#include "platform/input/input.h"
#include "platform/scene/game_object.h"
#include "platform/scene/world.h"
#include "platform/ui/widgets.h"

namespace tl {

void UiEvents::dispatch(Input& input, const World& world) {
    // Handlers may call queue or clear during the loop: both touch only pending_, so the iteration
    // stays valid. The swap hands over an empty list because the loop's end clears it.
    dispatching_.swap(pending_);
    for (const Pending& p : dispatching_) {
        // A scene loaded at once (tests, scenarios) may have freed a target since it was
        // queued.
        if (!world.contains(p.target)) continue;
        GameObject& o = *p.target;
        if (o.isDestroyed() || !o.activeInHierarchy()) continue;
        Button* button = o.getComponent<Button>();
        // Noted before the button check, so a press counts even on an object with no button.
        // PointerUpClick is left out because its PointerDown was noted earlier.
        if (p.kind == Kind::PointerDown || p.kind == Kind::Click) {
            Vec2 at = o.rect ? o.rect->center() : input.pointerPosition();
            input.notePressThisFrame(at);
        }
        if (!button || !button->acceptsPresses()) continue;
        switch (p.kind) {
            case Kind::PointerDown:
                button->onPointerDown.invoke();
                break;
            case Kind::PointerUp:
                button->onPointerUp.invoke();
                break;
            case Kind::Click:
                button->onPointerDown.invoke();
                button->onPointerUp.invoke();
                // A pointer-down handler may have locked the button.
                if (button->acceptsPresses()) button->onClick.invoke();
                break;
            case Kind::PointerUpClick:
                button->onPointerUp.invoke();
                if (button->acceptsPresses()) button->onClick.invoke();
                break;
        }
    }
    dispatching_.clear();
}

}  // namespace tl
