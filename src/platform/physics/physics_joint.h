#pragma once
// What every joint component shares: the body it holds on to, and the simulation's
// constraint that does it. The physics world couples and uncouples joints of every type the
// same way (when the bodies join, leave or are rebuilt); a type says only how its constraint
// is built. A new joint type is one component deriving from Component and PhysicsJoint.
#include "platform/math/space.h"

class btRigidBody;
class btTypedConstraint;

namespace tl {

class Component;
class PhysicsWorld;
class RigidBody;

// The two ends a constraint is built between, as they are in the simulation now.
struct JointEnds {
    RigidBody& self;   // the body on the joint's object
    RigidBody& other;  // the body it holds on to
    btRigidBody& selfBody;
    btRigidBody& otherBody;
    Vec3 selfCenterOfMass;  // the origin of selfBody's frame, in self's object frame
};

// Kept by the physics world: the coupling as it was last built.
struct JointLink {
    PhysicsWorld* world = nullptr;
    btTypedConstraint* constraint = nullptr;  // owned by the world while set
    RigidBody* self = nullptr;
    RigidBody* other = nullptr;
    unsigned selfGeneration = 0;
    unsigned otherGeneration = 0;
    bool warned = false;
};

class PhysicsJoint {
public:
    explicit PhysicsJoint(Component& component);
    virtual ~PhysicsJoint();
    PhysicsJoint(const PhysicsJoint&) = delete;
    PhysicsJoint& operator=(const PhysicsJoint&) = delete;

    Component& component() const { return component_; }
    bool coupled() const { return link_.constraint != nullptr; }

    // The body this joint holds on to; nullptr holds nothing.
    virtual RigidBody* partner() const = 0;
    // A new constraint between the ends where they are now; the world owns it.
    virtual btTypedConstraint* makeConstraint(const JointEnds& ends) const = 0;

    // Engine use.
    JointLink& link() { return link_; }
    // `body` is going away: every joint that holds on to it lets go.
    static void forgetBody(const RigidBody& body);

protected:
    // Called from the component's OnEnable and OnDisable.
    void joinWorld();
    void leaveWorld();
    // Clears the component's own reference to `body`, if it names it.
    virtual void letGo(const RigidBody& body) = 0;

private:
    Component& component_;
    JointLink link_;
};

}  // namespace tl
