#pragma once
// A rigid body: moves its object under gravity, forces and contacts (dynamic), or follows
// its transform and pushes dynamic bodies aside (kinematic). The colliders on its object and
// on descendants without a body of their own make up its shape.
//
// Transforms are the truth: setting the object's transform by code moves the body at the
// next physics step, frozen or not. The settings below are plain fields; the physics world
// picks changes up at the next step.
#include <memory>

#include "platform/math/space.h"
#include "platform/physics/constraints.h"
#include "platform/scene/component.h"

class btRigidBody;

namespace tl {

class PhysicsWorld;
namespace physics_detail {
struct BodyState;
}

class RigidBody : public Component {
public:
    static constexpr const char* kTypeName = "RigidBody";
    static void describe(ComponentType& type);

    RigidBody();
    ~RigidBody() override;

    float mass = 1.f;  // kilograms, above 0
    bool isKinematic = false;
    bool useGravity = true;
    Constraints constraints = Constraints::None;
    float drag = 0.f;  // linear slowing, per second
    float angularDrag = 0.05f;
    Vec3 centerOfMass{0.f};  // from the object's origin, in its rotated frame

    // "Freeze all" holds the body against forces; "clear all" frees every axis again.
    void freezeAll() { constraints = Constraints::FreezeAll; }
    void clearConstraints() { constraints = Constraints::None; }

    // World velocity in units per second. Setting it wakes the body; frozen axes stay at 0.
    Vec3 velocity() const;
    void setVelocity(Vec3 v);
    // Radians per second about the world axes.
    Vec3 angularVelocity() const;
    void setAngularVelocity(Vec3 w);
    // Applied during the next physics step (a force) or at once (an impulse).
    void addForce(Vec3 force);
    void addImpulse(Vec3 impulse);
    bool isSleeping() const;
    // In the simulation: enabled, its object active, and taken in by a physics step.
    bool inSimulation() const;

    void OnEnable();
    void OnDisable();
    void OnDestroy();

    // Engine use.
    physics_detail::BodyState& physicsState() { return *state_; }
    const physics_detail::BodyState& physicsState() const { return *state_; }
    btRigidBody* bulletBody() const;

private:
    std::unique_ptr<physics_detail::BodyState> state_;
};

}  // namespace tl
