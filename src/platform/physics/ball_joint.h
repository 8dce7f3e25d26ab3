#pragma once
// A ball joint: the rigid body on this object hangs from `connectedBody` about `anchor`,
// free to swing within `swingLimit` degrees of `axis` and to twist within `twistLimit`.
//
// Without a connected body the joint holds nothing. Setting one couples the two bodies where
// they are at the next physics step; the anchor stays where it is on both. Clearing it, or
// removing (destroying, disabling) the joint, frees the body.
#include "platform/math/space.h"
#include "platform/physics/physics_joint.h"
#include "platform/scene/component.h"

namespace tl {

class RigidBody;

class BallJoint : public Component, public PhysicsJoint {
public:
    static constexpr const char* kTypeName = "BallJoint";
    static void describe(ComponentType& type);

    BallJoint() : PhysicsJoint(static_cast<Component&>(*this)) {}

    RigidBody* connectedBody = nullptr;
    Vec3 anchor{0.f};          // in this object's local space
    Vec3 axis{0.f, 1.f, 0.f};  // the rest direction of the swing, in this object's local space
    float swingLimit = 45.f;   // degrees, 0..177
    float twistLimit = 30.f;   // degrees, 0..177

    void OnEnable() { joinWorld(); }
    void OnDisable() { leaveWorld(); }

    RigidBody* partner() const override { return connectedBody; }
    btTypedConstraint* makeConstraint(const JointEnds& ends) const override;

protected:
    void letGo(const RigidBody& body) override {
        if (connectedBody == &body) connectedBody = nullptr;
    }
};

}  // namespace tl
