/*
 * Each frame reads the stick axes and moves the worker through WorkerMotion along its own forward
 * direction, while turning acts on the transform directly. The animator is optional: without one
 * the worker still moves.
 */
#include "vehicles/HumanController.h"

#include "core/Preferences.h"
#include "platform/anim/animator.h"
#include "platform/engine.h"
#include "platform/input/input.h"
#include "platform/scene/game_object.h"
#include "platform/scene/type_builder.h"
#include "platform/time/clock.h"
#include "vehicles/WorkerMotion.h"

namespace game {

namespace {
constexpr int kSitKey = 'p';
}

void HumanController::describe(tl::ComponentType& type) {
    tl::TypeBuilder<HumanController>(type)
        .field("moveSpeed", &HumanController::moveSpeed)
        .field("turnSpeed", &HumanController::turnSpeed)
        .field("Person", &HumanController::Person);
}

void HumanController::Awake() {
    // A worker whose scene names no animator uses its own.
    if (!Person) Person = gameObject().getComponentInChildren<tl::Animator>(true);
}

void HumanController::walking(bool walk) {
    if (!Person) return;
    // The two bools are written as opposites, so walking and standing are never both requested.
    Person->setBool("Walk", walk);
    Person->setBool("Stand", !walk);
}

void HumanController::Update() {
    const tl::Input& input = tl::engine().input();
    const float dt = static_cast<float>(tl::engine().clock().deltaTime());
    tl::Transform& self = transform();
    // This overwrites any scene value of moveSpeed. On level 1, a frame of 0.02 s moves the worker
    // 0.08 units, elsewhere 0.04.
    moveSpeed = Preferences::Instance().Level() == 1 ? 4.f : 2.f;
    // Settling runs before the stick is read, so it also happens on frames where the worker stands
    // still.
    WorkerMotion::settle(gameObject());
    if (input.axis("Vertical") < 0.f) {
        WorkerMotion::move(gameObject(), -self.forward() * (moveSpeed * dt));
        walking(true);
    }
    if (input.axis("Vertical") > 0.f) {
        WorkerMotion::move(gameObject(), self.forward() * (moveSpeed * dt));
        walking(true);
    }
    // Turning is independent of the vertical axis, so the worker can curve while walking; turning
    // alone keeps the stand animation.
    if (input.axis("Horizontal") < 0.f) self.rotate({0.f, -turnSpeed * dt, 0.f});
    if (input.axis("Horizontal") > 0.f) self.rotate({0.f, turnSpeed * dt, 0.f});
    if (input.axis("Vertical") == 0.f) walking(false);
    if (input.keyHeld(kSitKey) && Person) Person->setTrigger("Sit");
}

}  // namespace game
