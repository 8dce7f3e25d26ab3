/*
 * Builds the Bullet cone-twist constraint for a ball joint. makeConstraint replaces non-finite
 * vectors with defaults, turns the axis into a frame whose X is the twist axis, and derives the
 * partner's frame from both bodies' current poses.
 */
#include "platform/physics/ball_joint.h"

#include <algorithm>
#include <cmath>

#include "platform/engine_services.h"
#include "platform/physics/bullet_state.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/rigid_body.h"
#include "platform/scene/type_builder.h"

namespace tl {

using namespace physics_detail;

namespace {

constexpr float kMaxJointLimit = 177.f;

// Rotation taking +X to `axis` (the frame the cone-twist constraint swings about).
btQuaternion rotationFromX(Vec3 axis) {
    float len = glm::length(axis);
    // The negated test also catches a NaN length.
    if (!(len > 1e-6f)) return btQuaternion::getIdentity();
    btVector3 a = toBt(axis / len);
    btVector3 x(1.f, 0.f, 0.f);
    float d = x.dot(a);
    if (d > 0.99999f) return btQuaternion::getIdentity();
    // Opposite vectors have a zero cross product, so the half turn needs an explicit axis
    // perpendicular to X.
    if (d < -0.99999f) return btQuaternion(btVector3(0.f, 1.f, 0.f), SIMD_PI);
    return shortestArcQuat(x, a);
}

float limit(float degrees) {
    // Clamp would let NaN through; infinity also gives 0, while 200 gives 177.
    float d = std::isfinite(degrees) ? std::clamp(degrees, 0.f, kMaxJointLimit) : 0.f;
    return glm::radians(d);
}

}  // namespace

void BallJoint::describe(ComponentType& type) {
    TypeBuilder<BallJoint>(type)
        .field("connectedBody", &BallJoint::connectedBody)
        .field("anchor", &BallJoint::anchor)
        .field("axis", &BallJoint::axis)
        .field("swingLimit", &BallJoint::swingLimit)
        .field("twistLimit", &BallJoint::twistLimit);
}

btTypedConstraint* BallJoint::makeConstraint(const JointEnds& ends) const {
    Vec3 at = finite(anchor) ? anchor : Vec3(0.f);
    Vec3 swingAxis = finite(axis) ? axis : Vec3(0.f, 1.f, 0.f);
    // Bullet body frames start at the centre of mass: anchor 2, scale 3, centre 1 gives 5.
    btTransform inA(rotationFromX(swingAxis),
                    toBt(at * ends.self.transform().lossyScale() - ends.selfCenterOfMass));
    // Both frames coincide in the world now, so the joint starts without pulling.
    btTransform inB =
        ends.otherBody.getWorldTransform().inverse() * ends.selfBody.getWorldTransform() * inA;
    auto* cone = new btConeTwistConstraint(ends.selfBody, ends.otherBody, inA, inB);
    cone->setLimit(limit(swingLimit), limit(swingLimit), limit(twistLimit));
    return cone;
}

}  // namespace tl
