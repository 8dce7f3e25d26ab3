// The physics world's life, who is in it, and the step. Links, shapes and poses are in
// body_sync.cpp, joints in joints.cpp, contact reports in contact_dispatch.cpp, ray casts in
// raycast.cpp.
#include "platform/physics/physics_world.h"

#include <algorithm>

#include "platform/app/log.h"
#include "platform/physics/physics_joint.h"
#include "platform/physics/world_internals.h"
#include "platform/scene/object_path.h"
#include "platform/scene/world.h"

namespace tl {

using namespace physics_detail;

// --- Life ------------------------------------------------------------------------------

PhysicsWorld::PhysicsWorld(Log& log) : log_(log), bt_(std::make_unique<Bullet>()) {
    setGravity(gravity_);
}

PhysicsWorld::~PhysicsWorld() {
    // Components normally leave before the world does (the engine tears the scene down
    // first); any left are cut loose.
    for (PhysicsJoint* j : joints_) {
        unlinkJoint(*j);
        j->link().world = nullptr;
    }
    for (Collider* c : colliders_) {
        if (!c) continue;
        unlink(*c);
        c->physicsState().registered = false;
        c->physicsState().world = nullptr;
    }
    for (RigidBody* b : bodies_) {
        if (!b) continue;
        BodyState& s = b->physicsState();
        takeOut(s);
        s = BodyState{};
    }
}

void PhysicsWorld::setGravity(Vec3 g) {
    if (!finite(g)) return;
    gravity_ = g;
    bt_->world.setGravity(toBt(g));
    for (RigidBody* b : bodies_) {
        if (!b) continue;
        BodyState& s = b->physicsState();
        if (s.inWorld && s.applied.gravity && !s.applied.kinematic) {
            s.body->setGravity(toBt(g));
            s.body->activate(true);
        }
    }
}

btDiscreteDynamicsWorld& PhysicsWorld::bullet() {
    return bt_->world;
}

// --- Membership ----------------------------------------------------------------------------

void PhysicsWorld::add(RigidBody& body) {
    BodyState& s = body.physicsState();
    if (s.registered || body.isDestroyed()) return;
    if (bodyOn(body.gameObject())) {  // another one, as this one is not registered yet
        if (!s.warnedSecond)
            log_.warn("RigidBody on " + pathOf(body.gameObject()) +
                      ": the object has a rigid body already; this one is ignored");
        s.warnedSecond = true;
        return;
    }
    s.registered = true;
    s.rebuild = true;
    s.hasWritten = false;
    s.slot = bodies_.size();
    bodies_.push_back(&body);
    ++bodyCount_;
    membershipChanged_ = true;
    // The colliders below it may be its parts now.
    relinkBelow(body);
}

RigidBody* PhysicsWorld::bodyOn(const GameObject& object) {
    for (const auto& c : object.components())
        if (auto* b = dynamic_cast<RigidBody*>(c.get()); b && b->physicsState().registered)
            return b;
    return nullptr;
}

RigidBody* PhysicsWorld::bodyAbove(const Transform& t) {
    for (const Transform* at = &t; at; at = at->parent())
        if (RigidBody* b = bodyOn(at->gameObject())) return b;
    return nullptr;
}

void PhysicsWorld::remove(RigidBody& body) {
    BodyState& s = body.physicsState();
    if (!s.registered) return;
    for (std::size_t i = 0; i < listeners_.size(); ++i) listeners_[i]->bodyLeaving(body);
    for (PhysicsJoint* j : joints_)
        if (j->link().self == &body || j->link().other == &body) unlinkJoint(*j);
    takeOut(s);
    // Every collider that belonged to it or moved with it is linked afresh at the next sync
    // (not only the parts of its last rebuild: some may have joined since).
    while (!s.linked.empty()) {
        Collider& c = *s.linked.back();
        ColliderState& cs = c.physicsState();
        if (cs.role == ColliderState::Role::Child) {
            s.linked.pop_back();
            cs.role = ColliderState::Role::Unlinked;
            cs.owner = nullptr;
            cs.childIndex = -1;
            cs.hasPushed = false;
        } else {
            unlink(c);  // takes it off the list
        }
    }
    bodies_[s.slot] = nullptr;
    holes_ = true;
    --bodyCount_;
    membershipChanged_ = true;
    Vec3 keepVelocity = s.pendingVelocity;
    PhysicsWorld* world = s.world;
    s = BodyState{};
    s.pendingVelocity = keepVelocity;
    s.world = world;
}

void PhysicsWorld::destroyed(RigidBody& body) {
    remove(body);
}

void PhysicsWorld::add(Collider& c) {
    ColliderState& s = c.physicsState();
    if (s.registered || c.isDestroyed()) return;
    s.registered = true;
    s.chainLength = -1;  // link at the next sync
    s.slot = colliders_.size();
    colliders_.push_back(&c);
    ++colliderCount_;
    membershipChanged_ = true;
}

void PhysicsWorld::remove(Collider& c) {
    ColliderState& s = c.physicsState();
    if (!s.registered) return;
    unlink(c);
    s.registered = false;
    s.shape.reset();
    s.built = ShapeRecipe{};
    colliders_[s.slot] = nullptr;
    holes_ = true;
    --colliderCount_;
    membershipChanged_ = true;
    tracker_.remove(c);
}

void PhysicsWorld::destroyed(Collider& c) {
    remove(c);
    tracker_.flushFor(c, [this](const ContactEvent& e) { deliver(e); });
}

void PhysicsWorld::add(PhysicsJoint& joint) {
    if (std::find(joints_.begin(), joints_.end(), &joint) == joints_.end())
        joints_.push_back(&joint);
    membershipChanged_ = true;
}

void PhysicsWorld::remove(PhysicsJoint& joint) {
    unlinkJoint(joint);
    joints_.erase(std::remove(joints_.begin(), joints_.end(), &joint), joints_.end());
}

void PhysicsWorld::addListener(PhysicsStepListener& listener) {
    if (std::find(listeners_.begin(), listeners_.end(), &listener) == listeners_.end())
        listeners_.push_back(&listener);
}

void PhysicsWorld::removeListener(PhysicsStepListener& listener) {
    listeners_.erase(std::remove(listeners_.begin(), listeners_.end(), &listener),
                     listeners_.end());
}

void PhysicsWorld::compact() {
    if (!holes_) return;
    bodies_.erase(std::remove(bodies_.begin(), bodies_.end(), nullptr), bodies_.end());
    for (std::size_t i = 0; i < bodies_.size(); ++i) bodies_[i]->physicsState().slot = i;
    colliders_.erase(std::remove(colliders_.begin(), colliders_.end(), nullptr), colliders_.end());
    for (std::size_t i = 0; i < colliders_.size(); ++i) colliders_[i]->physicsState().slot = i;
    holes_ = false;
}

void PhysicsWorld::dropRequestedDestroys() {
    // A destroyed component or object is gone for the simulation from the next step on, even
    // though it lives until the end of the frame. (Ray casts skip such colliders as they go.)
    // Nothing marked destroyed and nothing joined since the last scan: nothing to drop.
    std::uint64_t requests = World::destroyRequests();
    if (requests == destroyRequestsSeen_ && !membershipChanged_) return;
    destroyRequestsSeen_ = requests;
    auto doomed = [](const Component& c) {
        return c.isDestroyed() || c.gameObject().isDestroyed();
    };
    doomedJoints_.clear();
    for (PhysicsJoint* j : joints_)
        if (doomed(j->component())) doomedJoints_.push_back(j);
    for (PhysicsJoint* j : doomedJoints_) remove(*j);
    doomedJoints_.clear();
    doomed_.clear();
    for (Collider* c : colliders_)
        if (c && doomed(*c)) doomed_.push_back(c);
    for (Component* c : doomed_) remove(static_cast<Collider&>(*c));
    doomed_.clear();
    for (RigidBody* b : bodies_)
        if (b && doomed(*b)) doomed_.push_back(b);
    for (Component* b : doomed_) remove(static_cast<RigidBody&>(*b));
    doomed_.clear();
}

// --- Step ----------------------------------------------------------------------------------

void PhysicsWorld::sync(SyncFor why) {
    if (why == SyncFor::Step) {
        dropRequestedDestroys();
    } else if (!membershipChanged_ && !relinkAll_ && Transform::latestChange() == syncedAt_) {
        return;  // nothing moved, joined or left since the last sync
    }
    if (membershipChanged_ || relinkAll_) simulationChanged_ = true;
    compact();
    std::uint64_t now = Transform::latestChange();
    bool moved = now != syncedAt_;
    rebuiltDuringSync_ = false;
    syncColliders(why, moved);
    syncBodies(why, moved);
    if (moved || rebuiltDuringSync_ || membershipChanged_) pushPoses();
    syncJoints();  // after the poses: a joint couples its bodies where they are now
    membershipChanged_ = false;
    syncedAt_ = now;
}

void PhysicsWorld::step(double step) {
    if (bodyCount_ == 0 && colliderCount_ == 0 && listeners_.empty() && !tracker_.hasQueued())
        return;
    sync(SyncFor::Step);
    // Listeners act on bodies (and wake them), so a step with listeners collects as usual.
    bool sameContacts = !simulationChanged_ && listeners_.empty();
    for (std::size_t i = 0; i < listeners_.size(); ++i) listeners_[i]->beforePhysicsStep(step);
    bt_->world.stepSimulation(static_cast<btScalar>(step), 0);
    // Awake bodies may have moved, and the next step finds contacts where they are now.
    simulationChanged_ = writeBack() > 0;
    for (std::size_t i = 0; i < listeners_.size(); ++i) listeners_[i]->afterPhysicsStep(step);
    if (!sameContacts) collectContacts();
    dispatch();
}

PhysicsWorld& physics() {
    return engine().physicsWorld();
}

}  // namespace tl
