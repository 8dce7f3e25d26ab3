#pragma once
// A ball joint: the rigid body on this object hangs from `connectedBody` about `anchor`,
// free to swing within `swingLimit` degrees of `axis` and to twist within `twistLimit`.
//
// Without a connected body the joint holds nothing. Setting one couples the two bodies where
// they are at the next physics step; the anchor stays where it is on both. Clearing it, or
// removing (destroying, disabling) the joint, frees the body.
#include "platform/math/space.h"
#include "platform/scene/component.h"

class btTypedConstraint;

namespace tl {

class PhysicsWorld;
class RigidBody;

class BallJoint : public Component {
public:
    static constexpr const char* kTypeName = "BallJoint";
    static void describe(ComponentType& type);

    BallJoint();
    ~BallJoint() override;

    RigidBody* connectedBody = nullptr;
    Vec3 anchor{0.f};          // in this object's local space
    Vec3 axis{0.f, 1.f, 0.f};  // the rest direction of the swing, in this object's local space
    float swingLimit = 45.f;   // degrees, 0..177
    float twistLimit = 30.f;   // degrees, 0..177

    bool coupled() const { return constraint_ != nullptr; }

    void OnEnable();
    void OnDisable();

    // Engine use: `body` is going away; joints that name it lose their connected body.
    static void forgetBody(const RigidBody& body);

private:
    // The physics world keeps the simulation's constraint in line with the fields.
    friend class PhysicsWorld;
    PhysicsWorld* world_ = nullptr;
    btTypedConstraint* constraint_ = nullptr;
    RigidBody* linkedSelf_ = nullptr;
    RigidBody* linkedOther_ = nullptr;
    unsigned selfGeneration_ = 0;
    unsigned otherGeneration_ = 0;
    bool warned_ = false;
};

}  // namespace tl
