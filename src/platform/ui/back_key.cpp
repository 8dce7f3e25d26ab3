/*
 * Turns a press of Esc into at most one action per frame, using a static frame stamp shared by the
 * back keys.
 */
#include "platform/ui/back_key.h"

#include "platform/engine_services.h"
#include "platform/input/input.h"
#include "platform/scene/game_object.h"
#include "platform/scene/type_builder.h"
#include "platform/time/clock.h"
#include "platform/ui/ui_codecs.h"
#include "platform/ui/widgets.h"

namespace tl {

std::uint64_t BackKey::takenFrame_ = 0;
const StaticReset BackKey::takenReset_{[] { takenFrame_ = 0; }};

void BackKey::describe(ComponentType& type) {
    TypeBuilder<BackKey>(type).field("onBack", &BackKey::onBack);
}

void BackKey::Update() {
    if (!engine().input().keyWentDown(keys::kEscape)) return;
    // Plus one keeps the stamp apart from 0, the reset value, even on frame 0.
    const std::uint64_t frame = engine().clock().frame() + 1;
    if (takenFrame_ == frame) return;
    if (!onBack.bindings.empty() || !onBack.listeners.empty()) {
        takenFrame_ = frame;
        onBack.invoke();
        return;
    }
    Button* button = gameObject().getComponent<Button>();
    // A button that refuses the press leaves it unstamped, so another back key may still take it.
    if (!button || !button->acceptsPresses()) return;
    takenFrame_ = frame;
    button->onClick.invoke();
}

}  // namespace tl
