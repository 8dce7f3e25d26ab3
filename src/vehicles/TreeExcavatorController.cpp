/*
 * Turns an excavator's body and main arm every frame from two input axes. Only the sign of an axis
 * counts, so a slight deflection turns as fast as a full one, and a negative axis gives a positive
 * angle. The two axes are handled independently, so body and arm can turn in the same frame.
 */
#include "vehicles/TreeExcavatorController.h"

#include <cassert>
#include <charconv>
#include <string_view>

#include "platform/app/log.h"
#include "platform/engine.h"
#include "platform/input/input.h"
#include "platform/scene/game_object.h"
#include "platform/scene/transform.h"
#include "platform/scene/type_builder.h"
#include "platform/time/clock.h"

namespace game {

void TreeExcavatorController::describe(tl::ComponentType& type) {
    using C = TreeExcavatorController;
    tl::TypeBuilder<C>(type)
        .field("MainArm", &C::MainArm)
        .field("BodyRotateSpeed", &C::BodyRotateSpeed)
        .field("ArmRotateSpeed", &C::ArmRotateSpeed)
        .field("Angle", &C::Angle);
}

void TreeExcavatorController::Update() {
    assert(MainArm);
    const tl::Input& input = tl::engine().input();
    const float dt = static_cast<float>(tl::engine().clock().deltaTime());
    tl::Transform& arm = MainArm->transform();

    const float body = input.axis("BodyRotate");
    const float mainArm = input.axis("MoveMainArm");
    // At a speed of 30 and a frame of 0.02 s, an axis of -0.1 turns the body by +0.6 degrees, the
    // same as -1 would.
    if (body < 0.f) transform().rotate({0.f, BodyRotateSpeed * dt, 0.f});
    if (body > 0.f) transform().rotate({0.f, -BodyRotateSpeed * dt, 0.f});
    if (mainArm < 0.f) {
        arm.rotate({0.f, 0.f, ArmRotateSpeed * dt});
        // Read after the rotation, so it includes this frame's turn.
        Angle = arm.localEulerAngles().z;
        char text[32];
        const char* end = std::to_chars(text, text + sizeof text, Angle).ptr;
        tl::engine().log().write(std::string_view(text, static_cast<std::size_t>(end - text)));
    }
    if (mainArm > 0.f) arm.rotate({0.f, 0.f, -ArmRotateSpeed * dt});
}

}  // namespace game
