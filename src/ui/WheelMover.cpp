#include "ui/WheelMover.h"

#include "platform/scene/transform.h"
#include "platform/scene/type_builder.h"

namespace game {

void WheelMover::describe(tl::ComponentType& type) {
    tl::TypeBuilder<WheelMover>(type)
        .field("turnSpeed", &WheelMover::turnSpeed)
        .field("X", &WheelMover::X)
        .field("Y", &WheelMover::Y)
        .field("Z", &WheelMover::Z)
        .field("direction", &WheelMover::direction);
}

void WheelMover::Update() {
    // One turn after the other, each about the axes the one before left.
    const float step = direction * turnSpeed;
    if (X) transform().rotate({step, 0.f, 0.f});
    if (Y) transform().rotate({0.f, step, 0.f});
    if (Z) transform().rotate({0.f, 0.f, step});
}

}  // namespace game
