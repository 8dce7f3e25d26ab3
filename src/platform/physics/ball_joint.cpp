#include "platform/physics/ball_joint.h"

#include <algorithm>
#include <vector>

#include "platform/engine_services.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/rigid_body.h"
#include "platform/scene/type_builder.h"

namespace tl {

namespace {
// Every joint that exists, running or not, so a body that goes away can be cleared from the
// joints that name it.
std::vector<BallJoint*>& allJoints() {
    static std::vector<BallJoint*> joints;
    return joints;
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

BallJoint::BallJoint() {
    allJoints().push_back(this);
}

BallJoint::~BallJoint() {
    if (world_) world_->remove(*this);
    auto& all = allJoints();
    all.erase(std::remove(all.begin(), all.end(), this), all.end());
}

void BallJoint::OnEnable() {
    world_ = &engine().physicsWorld();
    world_->add(*this);
}

void BallJoint::OnDisable() {
    if (world_) world_->remove(*this);
}

void BallJoint::forgetBody(const RigidBody& body) {
    for (BallJoint* j : allJoints())
        if (j->connectedBody == &body) j->connectedBody = nullptr;
}

}  // namespace tl
