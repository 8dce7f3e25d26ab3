/*
 * Ties a body component to its Bullet counterpart through one shared BodyState. Enabling stores
 * the engine's physics world there and joins it, disabling leaves it, and destruction cuts the
 * link for good. Until the state says the body is in the world, velocities are kept in pending
 * fields; afterwards reads go to Bullet, and so do writes unless the body is kinematic.
 */
#include "platform/physics/rigid_body.h"

#include "platform/engine_services.h"
#include "platform/physics/ball_joint.h"
#include "platform/physics/bullet_state.h"
#include "platform/physics/physics_codecs.h"
#include "platform/physics/physics_joint.h"
#include "platform/physics/physics_world.h"
#include "platform/scene/type_builder.h"

namespace tl {

using namespace physics_detail;

// Velocity is registered through its getter and setter because it has no plain member. A value set
// before the body joins the simulation therefore waits in pendingVelocity.
void RigidBody::describe(ComponentType& type) {
    TypeBuilder<RigidBody>(type)
        .field("mass", &RigidBody::mass)
        .field("isKinematic", &RigidBody::isKinematic)
        .field("useGravity", &RigidBody::useGravity)
        .field("constraints", &RigidBody::constraints)
        .field("drag", &RigidBody::drag)
        .field("angularDrag", &RigidBody::angularDrag)
        .field("centerOfMass", &RigidBody::centerOfMass)
        .field("velocity", &RigidBody::velocity, &RigidBody::setVelocity)
        .operation("freezeAll", &RigidBody::freezeAll)
        .operation("clearConstraints", &RigidBody::clearConstraints);
}

RigidBody::RigidBody() : state_(std::make_unique<BodyState>()) {}

// Covers a body deleted without OnDestroy. If OnDestroy ran, the world pointer is already null and
// the world is not told twice.
RigidBody::~RigidBody() {
    PhysicsJoint::forgetBody(*this);
    if (state_->world) state_->world->destroyed(*this);
}

void RigidBody::OnEnable() {
    state_->world = &engine().physicsWorld();
    state_->world->add(*this);
}

void RigidBody::OnDisable() {
    if (state_->world) state_->world->remove(*this);
}

void RigidBody::OnDestroy() {
    PhysicsJoint::forgetBody(*this);
    if (state_->world) state_->world->destroyed(*this);
    state_->world = nullptr;
}

// Null while outside the simulation, even if a Bullet body exists in the state.
btRigidBody* RigidBody::bulletBody() const {
    return state_->inWorld ? state_->body.get() : nullptr;
}

bool RigidBody::inSimulation() const {
    return state_->inWorld;
}

Vec3 RigidBody::velocity() const {
    return state_->inWorld ? toVec(state_->body->getLinearVelocity()) : state_->pendingVelocity;
}

void RigidBody::setVelocity(Vec3 v) {
    if (!finite(v)) return;
    // Constraints are applied as they stand at this call, before the value is stored in either
    // place.
    v = keepFreeLinear(v, constraints);
    if (state_->inWorld && !isKinematic) {
        state_->body->setLinearVelocity(toBt(v));
        // Bullet does not move a sleeping body, so without waking it the new velocity would have
        // no effect.
        state_->body->activate(true);
    } else {
        state_->pendingVelocity = v;
    }
}

Vec3 RigidBody::angularVelocity() const {
    return state_->inWorld ? toVec(state_->body->getAngularVelocity())
                           : state_->pendingAngularVelocity;
}

void RigidBody::setAngularVelocity(Vec3 w) {
    if (!finite(w)) return;
    w = keepFreeAngular(w, constraints);
    if (state_->inWorld && !isKinematic) {
        state_->body->setAngularVelocity(toBt(w));
        state_->body->activate(true);
    } else {
        state_->pendingAngularVelocity = w;
    }
}

// Outside the simulation or on a kinematic body the force is dropped, not saved for later as a
// velocity is.
void RigidBody::addForce(Vec3 force) {
    if (!state_->inWorld || isKinematic) return;
    state_->body->applyCentralForce(toBt(force));
    state_->body->activate(true);
}

void RigidBody::addImpulse(Vec3 impulse) {
    if (!state_->inWorld || isKinematic) return;
    state_->body->applyCentralImpulse(toBt(impulse));
    state_->body->activate(true);
}

// A body that Bullet has only marked as ready to sleep still counts as awake, as does one outside
// the simulation.
bool RigidBody::isSleeping() const {
    return state_->inWorld && state_->body->getActivationState() == ISLAND_SLEEPING;
}

}  // namespace tl
