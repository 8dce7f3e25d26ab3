/*
 * Ties a collider's lifetime to the physics world: enabling registers it, disabling takes it out,
 * and destroying it notifies the world one last time before the link is cut. The link is
 * state_->world, kept through a disable so that OnDestroy can still reach the world. The
 * destructor checks the same pointer, so it does nothing once OnDestroy has run.
 */
#include "platform/physics/collider.h"

#include "platform/engine_services.h"
#include "platform/physics/bullet_state.h"
#include "platform/physics/physics_codecs.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/rigid_body.h"
#include "platform/scene/game_object.h"
#include "platform/scene/type_builder.h"

namespace tl {

namespace {
// Each construction takes the next number, so of two colliders the one made earlier comes first in
// their contact pair.
std::uint32_t g_nextColliderId = 1;
}

Collider::Collider(Kind kind)
    : kind_(kind),
      id_(g_nextColliderId++),
      state_(std::make_unique<physics_detail::ColliderState>()) {}

Collider::~Collider() {
    if (PhysicsWorld* world = state_->world) {
        world->remove(*this);
        // Torn down without OnDestroy (the engine is going away): nothing is delivered.
        world->forgetReports(*this);
    }
}

void Collider::describe(ComponentType& type) {
    TypeBuilder<Collider>(type)
        .field("isTrigger", &Collider::isTrigger)
        .field("center", &Collider::center);
}

void BoxCollider::describe(ComponentType& type) {
    TypeBuilder<BoxCollider>(type).base<Collider>().field("size", &BoxCollider::size);
}

void SphereCollider::describe(ComponentType& type) {
    TypeBuilder<SphereCollider>(type).base<Collider>().field("radius", &SphereCollider::radius);
}

void CapsuleCollider::describe(ComponentType& type) {
    TypeBuilder<CapsuleCollider>(type)
        .base<Collider>()
        .field("radius", &CapsuleCollider::radius)
        .field("height", &CapsuleCollider::height)
        .field("direction", &CapsuleCollider::direction);
}

void Collider::OnEnable() {
    state_->world = &engine().physicsWorld();
    state_->world->add(*this);
}

void Collider::OnDisable() {
    if (state_->world) state_->world->remove(*this);
}

void Collider::OnDestroy() {
    if (state_->world) state_->world->destroyed(*this);
    state_->world = nullptr;
}

RigidBody* Collider::attachedRigidBody() const {
    if (!state_->registered) return nullptr;
    // Null is a valid answer for a linked collider too: it is static.
    if (state_->role != physics_detail::ColliderState::Role::Unlinked) return state_->owner;
    // Not linked yet (added since the last step): the body it will belong to.
    return PhysicsWorld::bodyAbove(transform());
}

// With a body this is the body's object, even when the touched collider sits on a child of it.
// Without one, collider must be set.
GameObject& Collision::gameObject() const {
    return rigidBody ? rigidBody->gameObject() : collider->gameObject();
}

Transform& Collision::transform() const {
    return gameObject().transform();
}

}  // namespace tl
