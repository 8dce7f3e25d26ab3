#include "platform/desktop/ui_pointer.h"

#include <algorithm>

#include "platform/desktop/screen_layout.h"
#include "platform/input/input.h"
#include "platform/ui/ui_events.h"
#include "platform/ui/ui_tree.h"
#include "platform/ui/widgets.h"

namespace tl {

namespace {

bool onScreen(Vec2 p) {
    return p.x >= 0.f && p.y >= 0.f && p.x <= ScreenLayout::kReferenceWidth &&
           p.y <= ScreenLayout::kReferenceHeight;
}

// Only followed once the world vouches that the object has not been freed.
bool alive(const World& world, const GameObject* object) {
    return world.contains(object) && !object->isDestroyed() && object->activeInHierarchy();
}

}  // namespace

void UiPointer::press(const World& world, UiEvents& events, Input& input, Vec2 point) {
    last_ = point;
    if (!onScreen(point) || pressed_ || sceneHeld_) return;
    std::optional<UiNode> target = pressTarget(world, point);
    if (target && acceptsPress(*target)) {
        pressed_ = target->object;
        pressedSlider_ = !target->object->getComponent<Button>();
        if (pressedSlider_)
            dragSlider(point);
        else
            events.queue(UiEvents::Kind::PointerDown, *pressed_);
    }
    // Every press holds the scene's pointer until the release, also one on a button: an
    // on-screen stick follows the held pointer. (The UI events then put that frame's press at
    // the button's centre.) A press on any button or slider, greyed out or not, is marked as
    // meant for the UI.
    input.pressPointer(point, target.has_value());
    sceneHeld_ = true;
}

void UiPointer::move(const World& world, Input& input, Vec2 point) {
    last_ = point;
    input.movePointer(point);
    if (pressed_ && pressedSlider_ && alive(world, pressed_)) dragSlider(point);
    std::optional<UiNode> target = pressTarget(world, point);
    hovered_ = target ? target->object : nullptr;
}

void UiPointer::release(const World& world, UiEvents& events, Input& input, Vec2 point) {
    last_ = point;
    // A slider was sent no pointer down, so it gets no pointer up either.
    if (pressed_ && !pressedSlider_ && alive(world, pressed_)) {
        bool over = pressed_->rect && pressed_->rect->contains(point);
        events.queue(over ? UiEvents::Kind::PointerUpClick : UiEvents::Kind::PointerUp, *pressed_);
    }
    pressed_ = nullptr;
    // A press that began off the screen never held the scene's pointer, so there is nothing to let
    // go.
    if (sceneHeld_) input.releasePointer();
    sceneHeld_ = false;
}

void UiPointer::refresh(const World& world) {
    if (pressed_ && !alive(world, pressed_)) pressed_ = nullptr;
    std::optional<UiNode> target = pressTarget(world, last_);
    hovered_ = target ? target->object : nullptr;
}

void UiPointer::dragSlider(Vec2 point) {
    Slider* slider = pressed_->getComponent<Slider>();
    if (!slider || !pressed_->rect || pressed_->rect->width <= 0.f) return;
    // With a rect at x 100 and 200 wide, a point at x 150 gives t = 0.25, which on a range of 0 to
    // 10 sets 2.5. Points beyond the edges stop at the ends.
    float t = std::clamp((point.x - pressed_->rect->x) / pressed_->rect->width, 0.f, 1.f);
    slider->setValue(slider->minValue + t * (slider->maxValue - slider->minValue));
}

}  // namespace tl
