// Joints of every type: coupled once both bodies are in the simulation, rebuilt when either
// body is, and let go when either leaves. How a type's constraint is built is its own
// (PhysicsJoint::makeConstraint).
#include "platform/app/log.h"
#include "platform/physics/physics_joint.h"
#include "platform/physics/world_internals.h"
#include "platform/scene/object_path.h"

namespace tl {

using namespace physics_detail;

// Works as a reconcile pass: compares what each link recorded at its last coupling with the bodies
// as they are now, so calling it again with nothing changed leaves the constraints alone.
void PhysicsWorld::syncJoints() {
    for (PhysicsJoint* j : joints_) {
        JointLink& link = j->link();
        GameObject& object = j->component().gameObject();
        RigidBody* self = bodyOn(object);
        RigidBody* other = j->partner();
        // bodyOn returns registered bodies only, while the partner is the component's own
        // reference, so registration is checked just for that one. A joint naming its own body
        // counts as not ready.
        bool selfReady = self && self->physicsState().inWorld;
        bool otherReady = other && other != self && other->physicsState().registered &&
                          other->physicsState().inWorld;
        if (link.constraint) {
            // Matching pointers are not enough: a rebuilt body keeps its RigidBody but gets a new
            // generation, and the constraint must be made again.
            bool same = link.self == self && link.other == other && selfReady && otherReady &&
                        link.selfGeneration == self->physicsState().generation &&
                        link.otherGeneration == other->physicsState().generation;
            if (same) continue;
            unlinkJoint(*j);
        }
        if (!selfReady || !otherReady) {
            // A RigidBody that is present but not registered gives no warning, since the joint may
            // still couple later.
            if (!self && !object.getComponent<RigidBody>() && !link.warned) {
                log_.warn(std::string(j->component().type().name()) + " on " + pathOf(object) +
                          " needs a RigidBody on the same object");
                link.warned = true;
            }
            continue;
        }
        BodyState& a = self->physicsState();
        BodyState& b = other->physicsState();
        btTypedConstraint* constraint =
            j->makeConstraint({*self, *other, *a.body, *b.body, a.applied.centerOfMass});
        // The true turns off collisions between the two coupled bodies.
        bt_->world.addConstraint(constraint, true);
        a.body->activate(true);
        link.constraint = constraint;
        link.self = self;
        link.other = other;
        link.selfGeneration = a.generation;
        link.otherGeneration = b.generation;
    }
}

void PhysicsWorld::unlinkJoint(PhysicsJoint& j) {
    JointLink& link = j.link();
    if (!link.constraint) return;
    // Bullet holds only a pointer to the constraint, so it must be taken out before the delete.
    bt_->world.removeConstraint(link.constraint);
    delete link.constraint;
    link.constraint = nullptr;
    // A sleeping body would otherwise stay where the joint held it.
    for (RigidBody* b : {link.self, link.other})
        if (b && b->physicsState().inWorld) b->physicsState().body->activate(true);
    link.self = link.other = nullptr;
}

}  // namespace tl
