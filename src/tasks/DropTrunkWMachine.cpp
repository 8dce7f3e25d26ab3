/*
 * Takes over a trunk that enters the intake: the forklift is stopped, the trunk is re-parented to
 * the intake, placed and scaled, and the scene changes over to the machine's camera and button.
 * The order matters, since the trunk has to leave the fork before the forklift goes, and its extra
 * turn has to follow the placing. The four fields must be set, and ForkLifter needs a rigid body
 * and a VehicleController.
 */
#include "tasks/DropTrunkWMachine.h"

#include <cassert>

#include "platform/packages/vehicle_controller.h"
#include "platform/physics/collider.h"
#include "platform/physics/rigid_body.h"
#include "platform/scene/game_object.h"
#include "platform/scene/transform.h"
#include "platform/scene/type_builder.h"
#include "platform/tween/tween_system.h"

namespace game {

namespace {
constexpr tl::Vec3 kTrunkScaleInMachine{61.9578f, 31.21092f, 113.349f};
constexpr double kScaleSeconds = 0.1;
}  // namespace

void DropTrunkWMachine::describe(tl::ComponentType& type) {
    using D = DropTrunkWMachine;
    tl::TypeBuilder<D>(type)
        .field("WoodStartMachine", &D::WoodStartMachine)
        .field("SceneCamera", &D::SceneCamera)
        .field("PivraLifter", &D::PivraLifter)
        .field("ForkLifter", &D::ForkLifter);
}

void DropTrunkWMachine::OnTriggerEntered(tl::Collider& other) {
    tl::GameObject& trunk = other.gameObject();
    if (!trunk.compareTag("trunk")) return;
    assert(WoodStartMachine && SceneCamera && PivraLifter && ForkLifter);
    auto* body = ForkLifter->getComponent<tl::RigidBody>();
    auto* driving = ForkLifter->getComponent<tl::VehicleController>();
    assert(body && driving);

    // The intake's shape is its mesh: once the trunk is in, it is not drawn again.
    gameObject().shape.reset();
    body->freezeAll();
    driving->canControl = false;
    tl::Transform& t = trunk.transform();
    // Taken off the fork first, so deactivating the forklift leaves the trunk in the scene.
    t.setParent(&transform(), true);
    ForkLifter->setActive(false);
    t.setPosition(transform().position());
    t.setRotation(transform().rotation());
    // One tween per axis, as the target differs on each: x goes to 61.9578, y to 31.21092 and z to
    // 113.349, all within 0.1 seconds.
    for (int axis = 0; axis < 3; ++axis)
        tl::tweenLocalScaleAxis(*this, t, axis, kTrunkScaleInMachine[axis], kScaleSeconds);
    // Turns the trunk 90 degrees about x relative to the intake; placed before setRotation, this
    // would be overwritten.
    t.rotate({90.f, 0.f, 0.f});
    SceneCamera->setActive(true);
    PivraLifter->setActive(false);
    WoodStartMachine->setActive(true);
}

}  // namespace game
