/*
 * Turns presses on a UI button into axis values and key states. A press or drag first changes the
 * control's own state; publishing then has the registry re-sum each axis it feeds and writes the
 * total to the input. A control counts towards that total only while it is registered, between
 * OnEnable and OnDisable.
 */
#include "platform/packages/touch_controls.h"

#include <algorithm>
#include <cmath>

#include "platform/engine_services.h"
#include "platform/input/input.h"
#include "platform/packages/touch_control_registry.h"
#include "platform/scene/game_object.h"
#include "platform/scene/type_builder.h"
#include "platform/ui/widgets.h"

namespace tl {

TouchControl::~TouchControl() {
    *alive_ = false;
    if (EngineServices::exists()) engine().touchControls().remove(*this);
}

void TouchControl::Awake() {
    // The UI delivers presses to the object's Button; listen to it for as long as we live.
    Button* button = gameObject().getComponent<Button>();
    if (!button) return;
    // The listeners capture a raw this and may outlast the control, so they hold a weak flag that
    // the destructor clears.
    std::weak_ptr<bool> alive = alive_;
    button->onPointerDown.addListener([alive, this] {
        if (auto a = alive.lock(); a && *a && isActiveAndEnabled()) pointerDown();
    });
    button->onPointerUp.addListener([alive, this] {
        if (auto a = alive.lock(); a && *a) pointerUp();
    });
}

void TouchControl::OnEnable() {
    engine().touchControls().add(*this);
}

void TouchControl::OnDisable() {
    // Removed before publishing, so the new sums already leave this control out.
    engine().touchControls().remove(*this);
    pointerUp();
    publish();
}

void TouchControl::publishAxis(const std::string& axis) {
    if (axis.empty() || !EngineServices::exists()) return;
    engine().input().setAxis(axis, engine().touchControls().axisValue(axis));
}

// --- Hold button ---------------------------------------------------------------------------

void TouchButton::describe(ComponentType& type) {
    TypeBuilder<TouchButton>(type)
        .field("axis", &TouchButton::axis)
        .field("direction", &TouchButton::direction)
        .field("key", &TouchButton::key)
        .operation("press", &TouchButton::press)
        .operation("release", &TouchButton::release);
}

void TouchButton::press() {
    if (held_ || !isActiveAndEnabled()) return;
    held_ = true;
    if (key >= 0 && key < keys::kMaxKey) {
        // Remembered so that release() lets go of the same key even if the field changes during
        // the hold.
        heldKey_ = key;
        engine().input().pressKey(heldKey_);
    }
    publish();
}

void TouchButton::release() {
    if (!held_) return;
    held_ = false;
    if (heldKey_ >= 0) engine().input().releaseKey(heldKey_);
    heldKey_ = -1;
    publish();
}

float TouchButton::contribution(const std::string& name) const {
    if (!held_ || name != axis) return 0.f;
    // Only the sign counts: -0.2 gives -1, while 0 gives +1.
    return direction < 0.f ? -1.f : 1.f;
}

void TouchButton::publish() {
    publishAxis(axis);
}

// --- Stick ---------------------------------------------------------------------------------

void TouchStick::describe(ComponentType& type) {
    TypeBuilder<TouchStick>(type)
        .field("horizontalAxis", &TouchStick::horizontalAxis)
        .field("verticalAxis", &TouchStick::verticalAxis)
        .field("radius", &TouchStick::radius);
}

void TouchStick::hold(Vec2 d) {
    if (!std::isfinite(d.x) || !std::isfinite(d.y)) return;
    float len = glm::length(d);
    // Longer vectors are scaled back to the unit circle: (3, 4) becomes (0.6, 0.8), while (0.3,
    // 0.4) stays as it is.
    deflection_ = len > 1.f ? d / len : d;
    publish();
}

void TouchStick::release() {
    dragging_ = false;
    if (deflection_ == Vec2(0.f)) return;
    deflection_ = Vec2(0.f);
    publish();
}

float TouchStick::contribution(const std::string& name) const {
    float v = 0.f;
    // Not exclusive: if both axes have the same name, it receives x + y.
    if (name == horizontalAxis) v += deflection_.x;
    if (name == verticalAxis) v += deflection_.y;
    return v;
}

void TouchStick::Update() {
    if (!dragging_) return;
    const Input& in = engine().input();
    // Polled on every update, so a drag also ends when the button gets no pointer-up.
    if (!in.pointerHeld()) {
        release();
        return;
    }
    // The finger's offset from the stick's centre; screen Y runs down, the axis up.
    Vec2 centre = gameObject().rect ? gameObject().rect->center() : kReferenceScreen.center();
    // A zero, negative or non-finite radius falls back to 80, which keeps the division valid.
    float r = radius > 0.f && std::isfinite(radius) ? radius : 80.f;
    Vec2 offset = (in.pointerPosition() - centre) / r;
    // With radius 80, a finger 40 right of and 40 below the centre gives (0.5, -0.5).
    hold({offset.x, -offset.y});
}

void TouchStick::publish() {
    publishAxis(horizontalAxis);
    if (verticalAxis != horizontalAxis) publishAxis(verticalAxis);
}

}  // namespace tl
