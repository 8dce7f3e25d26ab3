#include "vehicles/Connectable.h"

#include <cassert>

#include "platform/engine.h"
#include "platform/physics/ball_joint.h"
#include "platform/physics/collider.h"
#include "platform/physics/rigid_body.h"
#include "platform/scene/game_object.h"
#include "platform/scene/type_builder.h"
#include "platform/scene/world.h"

namespace game {

void Connectable::describe(tl::ComponentType& type) {
    tl::TypeBuilder<Connectable>(type)
        .field("connectedTag", &Connectable::connectedTag)
        .field("isConnect", &Connectable::isConnect)
        .field("isButtonPressed", &Connectable::isButtonPressed)
        .operation("Detach", &Connectable::Detach);
}

void Connectable::Awake() {
    body_ = gameObject().getComponent<tl::RigidBody>();
    assert(body_ && "the hook carries a rigid body");
}

bool Connectable::holdsLoad() const {
    if (!isConnect || !gameObject().world().contains(currentConnected)) return false;
    if (currentConnected->isDestroyed() || !currentConnected->activeInHierarchy()) return false;
    const tl::BallJoint* joint = currentConnected->getComponent<tl::BallJoint>();
    return joint && joint->enabled() && joint->connectedBody == body_;
}

void Connectable::OnCollisionBegan(const tl::Collision& collision) {
    tl::GameObject& other = collision.gameObject();
    if (!other.compareTag(connectedTag)) return;
    // A second load would hang from the hook with no way to release it.
    if (holdsLoad()) return;
    // Loads released before have lost their joint and are not taken again.
    tl::BallJoint* joint = other.getComponent<tl::BallJoint>();
    if (!joint) return;
    joint->connectedBody = body_;
    currentConnected = &other;
    isConnect = true;
}

void Connectable::Detach() {
    // With nothing on the hook the press is dropped; kept, it would let go of the next load
    // the moment it is picked up.
    if (holdsLoad()) isButtonPressed = true;
}

void Connectable::Update() {
    if (!isConnect || !isButtonPressed) return;
    if (holdsLoad()) gameObject().world().destroy(*currentConnected->getComponent<tl::BallJoint>());
    isConnect = false;
    isButtonPressed = false;
}

}  // namespace game
