// Bringing the simulation in line with the components and their transforms: which body
// each collider belongs to, shapes, body settings, rebuilds, and poses both ways.
//
// Poses are compared only where a transform may have moved: each body and collider keeps the
// change counter's value of its last comparison, and is looked at again only once a
// transform up its chain has a later stamp (see Transform::changeStamp).
#include <algorithm>
#include <cmath>

#include "platform/app/log.h"
#include "platform/physics/world_internals.h"
#include "platform/scene/object_path.h"
#include "platform/time/clock.h"

namespace tl {

using namespace physics_detail;

namespace {

constexpr float kMinExtent = 1e-4f;
constexpr float kDefaultMargin = 0.04f;
// A kinematic body moving further than this in one step (50 m/s, 45 degrees) was placed.
constexpr float kKinematicStepReach = 1.f;
constexpr float kKinematicStepTurn = 45.f;

// Where a collider's centre sits from its object's origin, as its shape was built.
Vec3 centerOffset(const ColliderState& s) {
    return s.built.center * s.built.scale;
}

// The pose of `t` in the frame of `ancestor` (its position and rotation, no scale), built
// from local values only, so it stays exactly the same while the ancestor moves.
Pose poseInFrameOf(const Transform& t, const Transform& ancestor) {
    Pose p;
    if (&t == &ancestor) return p;
    p.position = t.localPosition();
    p.rotation = t.localRotation();
    for (const Transform* up = t.parent(); up && up != &ancestor; up = up->parent()) {
        p.position = up->localPosition() + up->localRotation() * (up->localScale() * p.position);
        p.rotation = up->localRotation() * p.rotation;
    }
    p.position *= ancestor.lossyScale();
    return p;
}

float linearDamping(float drag) {
    // Our drag slows by 1 / (1 + drag * step) per step; the simulation's damping d slows by
    // (1 - d) ^ seconds.
    double perStep = 1.0 / (1.0 + std::max(0.f, drag) * Clock::kFixedStep);
    return static_cast<float>(
        std::clamp(1.0 - std::pow(perStep, 1.0 / Clock::kFixedStep), 0.0, 1.0));
}

btVector3 linearFactor(Constraints c) {
    return toBt(keepFreeLinear(Vec3(1.f), c));
}
btVector3 angularFactor(Constraints c) {
    return toBt(keepFreeAngular(Vec3(1.f), c));
}

// Damping and per-axis freezes; velocity along a newly frozen axis is dropped.
void applyMotion(btRigidBody& body, const BodySettings& set) {
    body.setDamping(linearDamping(set.drag), linearDamping(set.angularDrag));
    body.setLinearFactor(linearFactor(set.constraints));
    body.setAngularFactor(angularFactor(set.constraints));
    body.setLinearVelocity(body.getLinearVelocity() * linearFactor(set.constraints));
    body.setAngularVelocity(body.getAngularVelocity() * angularFactor(set.constraints));
}

void useWorldGravity(btRigidBody& body, bool use) {
    body.setFlags(use ? body.getFlags() & ~BT_DISABLE_WORLD_GRAVITY
                      : body.getFlags() | BT_DISABLE_WORLD_GRAVITY);
}

// Whether the transforms that place `c` may have moved since it was last compared: up to its
// body for a part (the part sits in the body's frame), up to the root otherwise.
bool colliderMoved(const Collider& c) {
    const ColliderState& s = c.physicsState();
    const Transform* stop = s.role == ColliderState::Role::Child ? &s.owner->transform() : nullptr;
    return movedSince(c.transform(), s.checked, stop);
}

// As movedSince, for what a move can change besides the pose (parents, scale): `body`'s own
// write-back of its pose does not count.
bool reshapedSince(const Transform& t, std::uint64_t since, const RigidBody* body) {
    const Transform* written = body ? &body->transform() : nullptr;
    for (const Transform* at = &t; at; at = at->parent()) {
        std::uint64_t stamp = at->changeStamp();
        if (stamp > since && !(at == written && stamp == body->physicsState().wroteStamp))
            return true;
    }
    return false;
}

}  // namespace

// --- Links ---------------------------------------------------------------------------------

void PhysicsWorld::takeOut(BodyState& s) {
    if (s.inWorld) bt_->world.removeRigidBody(s.body.get());
    s.inWorld = false;
}

void PhysicsWorld::rebuildLater(BodyState& s) {
    takeOut(s);
    s.rebuild = true;
    membershipChanged_ = true;
}

void PhysicsWorld::relinkBelow(RigidBody& body) {
    body.transform().forEachInSubtree([](Transform& t) {
        for (const auto& component : t.gameObject().components())
            if (auto* c = dynamic_cast<Collider*>(component.get()))
                if (c->physicsState().registered) c->physicsState().chainLength = -1;
    });
}

bool PhysicsWorld::chainChanged(const Collider& c) const {
    const ColliderState& s = c.physicsState();
    if (s.chainLength < 0) return true;
    const Transform* t = c.transform().parent();
    for (int i = 0; i < s.chainLength; ++i) {
        if (t != s.chain[static_cast<std::size_t>(i)]) return true;
        t = t->parent();
    }
    return t != nullptr;
}

void PhysicsWorld::rememberChain(Collider& c) {
    ColliderState& s = c.physicsState();
    int n = 0;
    for (const Transform* t = c.transform().parent(); t; t = t->parent()) {
        if (n == kChainCache) {
            s.chainLength = -1;  // too deep to remember: linked afresh every sync
            return;
        }
        s.chain[static_cast<std::size_t>(n++)] = t;
    }
    s.chainLength = n;
}

void PhysicsWorld::syncColliders(SyncFor why, bool anyMoved) {
    const bool step = why == SyncFor::Step;
    const std::uint64_t now = Transform::latestChange();
    for (Collider* c : colliders_) {
        ColliderState& s = c->physicsState();
        // Re-parenting stamps the re-parented transform, so a chain can only have changed
        // where a transform up it moved. The whole chain: a body's scale is its parts' too.
        bool moved = s.role == ColliderState::Role::Unlinked ||
                     (anyMoved && reshapedSince(c->transform(), s.seen, s.proxy.body));
        s.seen = now;
        if (relinkAll_ || s.role == ColliderState::Role::Unlinked || s.chainLength < 0 ||
            (step && s.proxy.trigger != c->isTrigger) || (moved && chainChanged(*c))) {
            relink(*c);
            moved = true;
        }
        // Sizes and centres are plain fields, looked at once a step; scale comes with moves.
        if (step || moved || !s.shape) refreshShape(*c, moved || !s.shape);
    }
    relinkAll_ = false;
}

void PhysicsWorld::relink(Collider& c) {
    ColliderState& s = c.physicsState();
    RigidBody* owner = bodyAbove(c.transform());
    rememberChain(c);
    auto role =
        owner && !c.isTrigger ? ColliderState::Role::Child : ColliderState::Role::Standalone;
    if (s.role == role && s.owner == owner && s.proxy.trigger == c.isTrigger) return;
    unlink(c);
    link(c, owner);
    simulationChanged_ = rebuiltDuringSync_ = true;
    s.role = role;
    s.proxy = Proxy{};
    s.proxy.body = owner;
    s.proxy.trigger = c.isTrigger;
    if (role == ColliderState::Role::Child) {
        rebuildLater(owner->physicsState());
        return;
    }
    refreshShape(c, true);
    s.proxy.collider = &c;
    s.object = std::make_unique<btCollisionObject>();
    s.object->setUserPointer(&s.proxy);
    s.object->setCollisionShape(s.shape.get());
    int flags = btCollisionObject::CF_STATIC_OBJECT;
    if (c.isTrigger) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
    s.object->setCollisionFlags(flags);
    s.object->setFriction(0.6f);
    s.hasPushed = false;
    Pose now = worldPose(c.transform());
    if (finite(now)) s.object->setWorldTransform(offsetFrame(now, centerOffset(s)));
    bt_->world.addCollisionObject(s.object.get(), btBroadphaseProxy::StaticFilter,
                                  btBroadphaseProxy::AllFilter);
    s.pushed = now;
    s.hasPushed = finite(now);
}

void PhysicsWorld::link(Collider& c, RigidBody* owner) {
    ColliderState& s = c.physicsState();
    s.owner = owner;
    if (owner) owner->physicsState().linked.push_back(&c);
}

void PhysicsWorld::unlink(Collider& c) {
    ColliderState& s = c.physicsState();
    if (s.owner) {
        BodyState& bs = s.owner->physicsState();
        auto& linked = bs.linked;
        linked.erase(std::remove(linked.begin(), linked.end(), &c), linked.end());
        if (s.role == ColliderState::Role::Child) {
            // The body drops the part at its rebuild; until then it stays out of the
            // simulation, so nothing touches a shape that may be gone.
            takeOut(bs);
            bs.rebuild = bs.registered;
            membershipChanged_ = true;
        }
    }
    if (s.object) {
        bt_->world.removeCollisionObject(s.object.get());
        s.object.reset();
    }
    s.role = ColliderState::Role::Unlinked;
    s.owner = nullptr;
    s.childIndex = -1;
    s.hasPushed = false;
}

// --- Shapes and settings ---------------------------------------------------------------------

bool PhysicsWorld::refreshShape(Collider& c, bool moved) {
    ColliderState& s = c.physicsState();
    ShapeRecipe recipe;
    recipe.kind = static_cast<int>(c.kind());
    recipe.center = c.center;
    // The scale only changes with a transform up the chain.
    if (moved) s.scale = c.transform().lossyScale();
    recipe.scale = s.scale;
    recipe.trigger = c.isTrigger;
    switch (c.kind()) {
        case Collider::Kind::Box:
            recipe.dims = static_cast<BoxCollider&>(c).size;
            break;
        case Collider::Kind::Sphere:
            recipe.dims = Vec3(static_cast<SphereCollider&>(c).radius, 0.f, 0.f);
            break;
        case Collider::Kind::Capsule: {
            auto& cap = static_cast<CapsuleCollider&>(c);
            recipe.dims = Vec3(cap.radius, cap.height, static_cast<float>(cap.direction));
            break;
        }
    }
    // The same values as last time: the same shape (checked before the number checks, as
    // this runs for every collider every step).
    if (s.shape && recipe == s.read) return false;
    s.read = recipe;
    // Values that are not numbers become a tiny volume, said once; the shape description
    // keeps the stand-ins so an unchanged bad value does not rebuild the shape every step.
    bool bad = !finite(recipe.dims) || !finite(recipe.scale) || !finite(recipe.center);
    if (bad) {
        recipe.dims = Vec3(kMinExtent);
        recipe.scale = Vec3(1.f);
        recipe.center = Vec3(0.f);
    }
    if (s.shape && recipe == s.built) return false;
    if (bad)
        log_.warn(std::string(c.type().name()) + " on " + pathOf(c.gameObject()) +
                  ": size, centre or scale is not a number; using a tiny volume");
    Vec3 scale = glm::abs(recipe.scale);
    std::unique_ptr<btCollisionShape> shape;
    switch (c.kind()) {
        case Collider::Kind::Box: {
            Vec3 half = glm::max(glm::abs(recipe.dims) * scale * 0.5f, Vec3(kMinExtent));
            auto box = std::make_unique<btBoxShape>(toBt(half));
            // The box keeps its full size whatever the margin; a small box needs a small one.
            box->setMargin(std::min(kDefaultMargin, 0.2f * std::min({half.x, half.y, half.z})));
            shape = std::move(box);
            break;
        }
        case Collider::Kind::Sphere: {
            float r = std::max(std::abs(recipe.dims.x) * std::max({scale.x, scale.y, scale.z}),
                               kMinExtent);
            shape = std::make_unique<btSphereShape>(r);
            break;
        }
        case Collider::Kind::Capsule: {
            int axis = std::clamp(static_cast<int>(recipe.dims.z), 0, 2);
            float along = scale[axis];
            float across = std::max(scale[(axis + 1) % 3], scale[(axis + 2) % 3]);
            float r = std::max(std::abs(recipe.dims.x) * across, kMinExtent);
            float cylinder = std::max(std::abs(recipe.dims.y) * along - 2.f * r, 0.f);
            if (axis == 0)
                shape = std::make_unique<btCapsuleShapeX>(r, cylinder);
            else if (axis == 1)
                shape = std::make_unique<btCapsuleShape>(r, cylinder);
            else
                shape = std::make_unique<btCapsuleShapeZ>(r, cylinder);
            break;
        }
    }
    s.built = recipe;
    s.hasPushed = false;
    simulationChanged_ = rebuiltDuringSync_ = true;
    if (s.role == ColliderState::Role::Child && s.owner) {
        rebuildLater(s.owner->physicsState());
        s.shape = std::move(shape);
    } else if (s.object) {
        bt_->world.removeCollisionObject(s.object.get());
        s.object->setCollisionShape(shape.get());
        s.shape = std::move(shape);
        bt_->world.addCollisionObject(s.object.get(), btBroadphaseProxy::StaticFilter,
                                      btBroadphaseProxy::AllFilter);
    } else {
        s.shape = std::move(shape);
    }
    return true;
}

void PhysicsWorld::syncBodies(SyncFor why, bool anyMoved) {
    const bool step = why == SyncFor::Step;
    for (RigidBody* b : bodies_) {
        BodyState& s = b->physicsState();
        bool moved = s.rebuild || (anyMoved && movedSince(b->transform(), s.checked));
        // Masses and the like are plain fields, looked at once a step; scale comes with moves.
        if (step || moved) refreshBodySettings(*b, moved);
    }
    for (RigidBody* b : bodies_)
        if (b->physicsState().rebuild) rebuild(*b);
}

void PhysicsWorld::refreshBodySettings(RigidBody& b, bool moved) {
    BodyState& s = b.physicsState();
    // The same fields as last time and no move: nothing to apply (checked before the number
    // checks, as this runs for every body every step).
    BodySettings read{b.mass, b.isKinematic, b.useGravity,  b.constraints,
                      b.drag, b.angularDrag, b.centerOfMass};
    if (!s.rebuild && !moved && s.hasRead && read == s.read) return;
    s.read = read;
    s.hasRead = true;
    BodySettings now;
    now.mass = b.mass;
    if (!(now.mass > 0.f) || !std::isfinite(now.mass)) {
        if (!s.warnedMass)
            log_.warn("RigidBody on " + pathOf(b.gameObject()) + ": mass " +
                      std::to_string(b.mass) + " is not above 0; using 1");
        s.warnedMass = true;
        now.mass = 1.f;
    }
    now.kinematic = b.isKinematic;
    now.gravity = b.useGravity;
    now.constraints = b.constraints & Constraints::FreezeAll;
    now.drag = std::isfinite(b.drag) ? std::max(0.f, b.drag) : 0.f;
    now.angularDrag = std::isfinite(b.angularDrag) ? std::max(0.f, b.angularDrag) : 0.f;
    now.centerOfMass = finite(b.centerOfMass) ? b.centerOfMass : Vec3(0.f);
    if (s.rebuild) {
        s.applied = now;
        return;
    }
    const BodySettings& was = s.applied;
    // The scale only changes with a transform up the chain.
    bool rescaled = moved && b.transform().lossyScale() != s.builtScale;
    if (now.mass != was.mass || now.kinematic != was.kinematic ||
        now.centerOfMass != was.centerOfMass || rescaled) {
        rebuildLater(s);
        s.applied = now;
        return;
    }
    if (now.gravity == was.gravity && now.constraints == was.constraints && now.drag == was.drag &&
        now.angularDrag == was.angularDrag)
        return;
    btRigidBody& body = *s.body;
    if (now.gravity != was.gravity) {
        useWorldGravity(body, now.gravity);
        body.setGravity(now.gravity ? toBt(gravity_) : btVector3(0.f, 0.f, 0.f));
    }
    applyMotion(body, now);
    body.activate(true);
    s.applied = now;
}

void PhysicsWorld::rebuild(RigidBody& b) {
    BodyState& s = b.physicsState();
    takeOut(s);
    const BodySettings& set = s.applied;

    // Its parts in the order they joined the world, as the simulation has always seen them.
    s.children.clear();
    for (Collider* c : s.linked) {
        ColliderState& cs = c->physicsState();
        if (cs.role == ColliderState::Role::Child && cs.shape) s.children.push_back(c);
    }
    std::sort(s.children.begin(), s.children.end(), [](const Collider* x, const Collider* y) {
        return x->physicsState().slot < y->physicsState().slot;
    });
    // A bounding tree pays off only for many parts; without one a few parts are simply looped
    // over, and contact and ray queries need no scratch memory.
    constexpr std::size_t kTreeFrom = 8;
    auto compound = std::make_unique<btCompoundShape>(s.children.size() >= kTreeFrom,
                                                      static_cast<int>(s.children.size()));
    for (std::size_t i = 0; i < s.children.size(); ++i) {
        Collider& c = *s.children[i];
        ColliderState& cs = c.physicsState();
        Pose rel = poseInFrameOf(c.transform(), b.transform());
        Vec3 at = rel.position + rel.rotation * centerOffset(cs);
        compound->addChildShape(toBt(at - set.centerOfMass, rel.rotation), cs.shape.get());
        cs.childIndex = static_cast<int>(i);
        cs.pushed = rel;
        cs.hasPushed = true;
    }
    // The common body, one collider centred on its own object, uses that shape itself: it
    // saves the simulation a level of indirection in every contact.
    bool direct = s.children.size() == 1 &&
                  compound->getChildTransform(0).getOrigin().length2() == 0.f &&
                  compound->getChildTransform(0).getRotation() == btQuaternion::getIdentity();
    btCollisionShape* shape = s.children.empty() ? static_cast<btCollisionShape*>(&bt_->empty)
                              : direct           ? compound->getChildShape(0)
                                                 : compound.get();
    s.direct = direct;
    btVector3 inertia(0.f, 0.f, 0.f);
    float mass = set.kinematic ? 0.f : set.mass;
    if (!set.kinematic) {
        if (s.children.empty())
            inertia = btVector3(0.1f, 0.1f, 0.1f) * mass;
        else
            shape->calculateLocalInertia(mass, inertia);
    }
    bool fresh = !s.body;
    if (fresh) {
        btRigidBody::btRigidBodyConstructionInfo info(mass, nullptr, shape, inertia);
        s.body = std::make_unique<btRigidBody>(info);
        s.body->setUserPointer(&s.proxy);
    } else {
        s.body->setCollisionShape(shape);
        s.body->setMassProps(mass, inertia);
    }
    s.compound = std::move(compound);  // the old one is out of the simulation already
    btRigidBody& body = *s.body;
    body.updateInertiaTensor();
    body.setFriction(0.6f);
    s.proxy = Proxy{};
    s.proxy.body = &b;
    s.proxy.dynamic = !set.kinematic;

    Pose now = worldPose(b.transform());
    if (!finite(now)) now = s.hasWritten ? s.written : Pose{};
    btTransform frame = offsetFrame(now, set.centerOfMass);
    body.setWorldTransform(frame);
    body.setInterpolationWorldTransform(frame);
    if (set.kinematic) {
        body.setCollisionFlags(body.getCollisionFlags() | btCollisionObject::CF_KINEMATIC_OBJECT);
        body.setActivationState(DISABLE_DEACTIVATION);
        body.setLinearVelocity(btVector3(0.f, 0.f, 0.f));
        body.setAngularVelocity(btVector3(0.f, 0.f, 0.f));
    } else {
        body.setCollisionFlags(body.getCollisionFlags() & ~btCollisionObject::CF_KINEMATIC_OBJECT);
        body.forceActivationState(ACTIVE_TAG);
        if (fresh || s.pendingVelocity != Vec3(0.f) || s.pendingAngularVelocity != Vec3(0.f)) {
            body.setLinearVelocity(toBt(s.pendingVelocity));
            body.setAngularVelocity(toBt(s.pendingAngularVelocity));
        }
    }
    s.pendingVelocity = s.pendingAngularVelocity = Vec3(0.f);
    useWorldGravity(body, set.gravity);
    applyMotion(body, set);
    bt_->world.addRigidBody(&body, btBroadphaseProxy::DefaultFilter, btBroadphaseProxy::AllFilter);
    if (!set.gravity) body.setGravity(btVector3(0.f, 0.f, 0.f));
    body.activate(true);
    s.inWorld = true;
    s.rebuild = false;
    s.builtScale = b.transform().lossyScale();
    s.written = now;
    s.hasWritten = true;
    ++s.generation;
    simulationChanged_ = rebuiltDuringSync_ = true;
}

// --- Poses ---------------------------------------------------------------------------------

void PhysicsWorld::pushPoses() {
    std::uint64_t now = Transform::latestChange();
    for (RigidBody* b : bodies_) {
        BodyState& s = b->physicsState();
        if (!s.inWorld || !movedSince(b->transform(), s.checked)) continue;
        pushPose(*b);
        s.checked = now;
    }
    for (Collider* c : colliders_) {
        ColliderState& s = c->physicsState();
        if (s.role == ColliderState::Role::Unlinked) continue;
        if (s.hasPushed && !colliderMoved(*c)) continue;
        pushPose(*c);
        s.checked = now;
    }
}

void PhysicsWorld::pushPose(RigidBody& b) {
    BodyState& s = b.physicsState();
    Pose now = worldPose(b.transform());
    if (s.hasWritten && now == s.written) return;
    if (!finite(now)) {
        if (!s.warnedPose)
            log_.warn("RigidBody on " + pathOf(b.gameObject()) +
                      ": its transform is not a number; the body stays where it was");
        s.warnedPose = true;
        return;
    }
    btTransform frame = offsetFrame(now, s.applied.centerOfMass);
    s.body->setWorldTransform(frame);
    // A kinematic body keeps its last step's pose as the interpolation pose, so the step
    // derives its velocity from the move and pushes what it meets; a jump further than a
    // step's worth of motion is a placement, and pushes nothing.
    const btTransform& before = s.body->getInterpolationWorldTransform();
    bool placed = !s.applied.kinematic ||
                  (frame.getOrigin() - before.getOrigin()).length() > kKinematicStepReach ||
                  frame.getRotation().angleShortestPath(before.getRotation()) >
                      glm::radians(kKinematicStepTurn);
    if (placed) {
        s.body->setInterpolationWorldTransform(frame);
        s.body->activate(true);
    }
    bt_->world.updateSingleAabb(s.body.get());
    s.written = now;
    s.hasWritten = true;
    simulationChanged_ = true;
}

void PhysicsWorld::pushPose(Collider& c) {
    ColliderState& s = c.physicsState();
    if (s.role == ColliderState::Role::Child) {
        RigidBody& owner = *s.owner;
        BodyState& bs = owner.physicsState();
        if (!bs.inWorld) return;
        if (&c.gameObject() == &owner.gameObject()) {
            s.hasPushed = true;  // it sits at the body's origin, whatever the body does
            return;
        }
        Pose rel = poseInFrameOf(c.transform(), owner.transform());
        if (s.hasPushed && rel == s.pushed) return;
        if (!finite(rel)) return;
        if (bs.direct) {
            // Its place in the body changed: it needs the compound after all.
            rebuild(owner);
            return;
        }
        Vec3 at = rel.position + rel.rotation * centerOffset(s);
        bs.compound->updateChildTransform(s.childIndex,
                                          toBt(at - bs.applied.centerOfMass, rel.rotation), true);
        bs.body->activate(true);
        bt_->world.updateSingleAabb(bs.body.get());
        s.pushed = rel;
        s.hasPushed = true;
        simulationChanged_ = true;
    } else if (s.role == ColliderState::Role::Standalone && s.object) {
        Pose now = worldPose(c.transform());
        if (s.hasPushed && now == s.pushed) return;
        if (!finite(now)) {
            if (!s.warnedPose)
                log_.warn(std::string(c.type().name()) + " on " + pathOf(c.gameObject()) +
                          ": its transform is not a number; the collider stays where it was");
            s.warnedPose = true;
            return;
        }
        s.object->setWorldTransform(offsetFrame(now, centerOffset(s)));
        s.object->activate(true);
        bt_->world.updateSingleAabb(s.object.get());
        s.pushed = now;
        s.hasPushed = true;
        simulationChanged_ = true;
    }
}

std::size_t PhysicsWorld::writeBack() {
    std::size_t awake = 0;
    for (RigidBody* b : bodies_) {
        if (!b) continue;
        BodyState& s = b->physicsState();
        if (!s.inWorld || s.applied.kinematic || !s.body->isActive()) continue;
        ++awake;
        const btTransform& world = s.body->getWorldTransform();
        // The object's origin sits at -centerOfMass in the body's frame (no copy of the frame:
        // this runs for every awake body every step).
        btQuaternion turn;
        world.getBasis().getRotation(turn);
        btVector3 origin = s.applied.centerOfMass == Vec3(0.f)
                               ? world.getOrigin()
                               : world(toBt(-s.applied.centerOfMass));
        Pose p{toVec(origin), glm::normalize(toQuat(turn))};
        if (!finite(p)) {
            // The simulation blew up: put the body back where it was, at rest.
            if (!s.warnedPose)
                log_.warn("RigidBody on " + pathOf(b->gameObject()) +
                          ": the simulation lost it; it is put back at rest");
            s.warnedPose = true;
            btTransform back = offsetFrame(s.written, s.applied.centerOfMass);
            s.body->setWorldTransform(back);
            s.body->setInterpolationWorldTransform(back);
            s.body->setLinearVelocity(btVector3(0.f, 0.f, 0.f));
            s.body->setAngularVelocity(btVector3(0.f, 0.f, 0.f));
            continue;
        }
        Transform& t = b->transform();
        bool untouched = t.changeStamp() <= syncedAt_;
        t.setPositionAndRotation(p.position, p.rotation);
        s.wroteStamp = untouched ? t.changeStamp() : 0;
        // Read back exactly as the next sync will see it (a root's are its local values).
        s.written = t.parent() ? worldPose(t) : Pose{t.localPosition(), t.localRotation()};
        s.hasWritten = true;
        // Its own write: the next sync need not compare it again until it moves (unless a
        // parent moved meanwhile, which may have changed its scale).
        if (!t.parent() || !movedSince(*t.parent(), s.checked))
            s.checked = Transform::latestChange();
    }
    return awake;
}

}  // namespace tl
