#include "platform/physics/physics_joint.h"

#include <algorithm>
#include <vector>

#include "platform/engine_services.h"
#include "platform/physics/physics_world.h"

namespace tl {

namespace {
// Every joint that exists, running or not, so a body that goes away can be cleared from the
// joints that name it.
std::vector<PhysicsJoint*>& allJoints() {
    static std::vector<PhysicsJoint*> joints;
    return joints;
}
}  // namespace

PhysicsJoint::PhysicsJoint(Component& component) : component_(component) {
    allJoints().push_back(this);
}

PhysicsJoint::~PhysicsJoint() {
    if (link_.world) link_.world->remove(*this);
    auto& all = allJoints();
    all.erase(std::remove(all.begin(), all.end(), this), all.end());
}

void PhysicsJoint::joinWorld() {
    link_.world = &engine().physicsWorld();
    link_.world->add(*this);
}

void PhysicsJoint::leaveWorld() {
    if (link_.world) link_.world->remove(*this);
}

void PhysicsJoint::forgetBody(const RigidBody& body) {
    for (PhysicsJoint* j : allJoints()) j->letGo(body);
}

}  // namespace tl
