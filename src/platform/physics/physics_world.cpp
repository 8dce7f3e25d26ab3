#include "platform/physics/physics_world.h"

#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <cmath>

#include "platform/app/log.h"
#include "platform/physics/ball_joint.h"
#include "platform/physics/bullet_state.h"
#include "platform/physics/collider.h"
#include "platform/physics/rigid_body.h"
#include "platform/scene/game_object.h"
#include "platform/scene/object_path.h"
#include "platform/time/clock.h"

namespace tl {

using namespace physics_detail;

namespace {

// Which pairs the simulation looks at: never two parts of one body; a pair with a trigger
// when either side has a body; a solid pair when either side is a dynamic body.
struct PairFilter : btOverlapFilterCallback {
    bool needBroadphaseCollision(btBroadphaseProxy* p0, btBroadphaseProxy* p1) const override {
        const Proxy* a = proxyOf(static_cast<const btCollisionObject*>(p0->m_clientObject));
        const Proxy* b = proxyOf(static_cast<const btCollisionObject*>(p1->m_clientObject));
        if (!a || !b) return false;
        if (a->body && a->body == b->body) return false;
        if (a->trigger || b->trigger) return a->body || b->body;
        return a->dynamic || b->dynamic;
    }
};

constexpr float kMinExtent = 1e-4f;
constexpr float kDefaultMargin = 0.04f;
constexpr float kMaxRayLength = 1e6f;
constexpr float kMaxJointLimit = 177.f;
// A kinematic body moving further than this in one step (50 m/s, 45 degrees) was placed.
constexpr float kKinematicStepReach = 1.f;
constexpr float kKinematicStepTurn = 45.f;

Pose worldPose(const Transform& t) {
    return {t.position(), t.rotation()};
}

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

Collider* childCollider(const RigidBody* body, int index) {
    if (!body) return nullptr;
    const auto& children = body->physicsState().children;
    if (index >= 0 && static_cast<std::size_t>(index) < children.size())
        return children[static_cast<std::size_t>(index)];
    return children.size() == 1 ? children[0] : nullptr;
}

bool onLayers(const Collider& c, std::uint32_t mask) {
    return (mask & layerBit(c.gameObject().layer())) != 0;
}

// Rotation taking +X to `axis` (the frame the cone-twist joint swings about).
btQuaternion rotationFromX(Vec3 axis) {
    float len = glm::length(axis);
    if (!(len > 1e-6f)) return btQuaternion::getIdentity();
    btVector3 a = toBt(axis / len);
    btVector3 x(1.f, 0.f, 0.f);
    float d = x.dot(a);
    if (d > 0.99999f) return btQuaternion::getIdentity();
    if (d < -0.99999f) return btQuaternion(btVector3(0.f, 1.f, 0.f), SIMD_PI);
    return shortestArcQuat(x, a);
}

struct NearestRay : btCollisionWorld::RayResultCallback {
    const RaycastOptions& options;
    Collider* hit = nullptr;
    btVector3 normal{0.f, 0.f, 0.f};

    explicit NearestRay(const RaycastOptions& o) : options(o) {}

    bool needsCollision(btBroadphaseProxy* proxy) const override {
        const Proxy* p = proxyOf(static_cast<const btCollisionObject*>(proxy->m_clientObject));
        if (!p) return false;
        if (options.ignoreBody && p->body == options.ignoreBody) return false;
        if (!p->collider) return true;  // a body: its parts are filtered one by one
        if (p->trigger && !options.hitTriggers) return false;
        return onLayers(*p->collider, options.layerMask);
    }

    btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool normalInWorld) override {
        const Proxy* p = proxyOf(r.m_collisionObject);
        Collider* c = p ? p->collider : nullptr;
        if (p && !c) {
            int index = r.m_localShapeInfo ? r.m_localShapeInfo->m_triangleIndex : -1;
            c = childCollider(p->body, index);
            if (!c || !onLayers(*c, options.layerMask)) return m_closestHitFraction;
        }
        if (!c) return m_closestHitFraction;
        m_closestHitFraction = r.m_hitFraction;
        m_collisionObject = r.m_collisionObject;
        hit = c;
        normal = normalInWorld
                     ? r.m_hitNormalLocal
                     : r.m_collisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal;
        return r.m_hitFraction;
    }
};

}  // namespace

struct PhysicsWorld::Bullet {
    btDefaultCollisionConfiguration config;
    btCollisionDispatcher dispatcher{&config};
    btDbvtBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    btDiscreteDynamicsWorld world{&dispatcher, &broadphase, &solver, &config};
    PairFilter filter;
    btEmptyShape empty;

    Bullet() {
        world.getPairCache()->setOverlapFilterCallback(&filter);
        // Only what moved needs new bounds; everything we move by hand is updated as it moves.
        world.setForceUpdateAllAabbs(false);
    }
};

// --- Life ------------------------------------------------------------------------------

PhysicsWorld::PhysicsWorld(Log& log) : log_(log), bt_(std::make_unique<Bullet>()) {
    setGravity(gravity_);
}

PhysicsWorld::~PhysicsWorld() {
    // Components normally leave before the world does (the engine tears the scene down
    // first); any left are cut loose.
    for (BallJoint* j : joints_) {
        unlinkJoint(*j);
        j->world_ = nullptr;
    }
    for (Collider* c : colliders_) {
        unlink(*c);
        c->physicsState().registered = false;
        c->world_ = nullptr;
    }
    for (RigidBody* b : bodies_) {
        BodyState& s = b->physicsState();
        takeOut(s);
        s = BodyState{};
        b->world_ = nullptr;
    }
}

void PhysicsWorld::setGravity(Vec3 g) {
    if (!finite(g)) return;
    gravity_ = g;
    bt_->world.setGravity(toBt(g));
    for (RigidBody* b : bodies_) {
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
    bodies_.push_back(&body);
    relinkAll_ = true;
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
    for (BallJoint* j : joints_)
        if (j->linkedSelf_ == &body || j->linkedOther_ == &body) unlinkJoint(*j);
    takeOut(s);
    // Every collider that belonged to it or moved with it is linked afresh at the next sync
    // (not only the parts of its last rebuild: some may have joined since).
    for (Collider* c : colliders_) {
        ColliderState& cs = c->physicsState();
        if (cs.owner != &body) continue;
        if (cs.role == ColliderState::Role::Child) {
            cs.role = ColliderState::Role::Unlinked;
            cs.owner = nullptr;
            cs.childIndex = -1;
            cs.hasPushed = false;
        } else {
            unlink(*c);
        }
    }
    Vec3 keepVelocity = s.pendingVelocity;
    s = BodyState{};
    s.pendingVelocity = keepVelocity;
    bodies_.erase(std::remove(bodies_.begin(), bodies_.end(), &body), bodies_.end());
    relinkAll_ = true;
}

void PhysicsWorld::destroyed(RigidBody& body) {
    remove(body);
}

void PhysicsWorld::add(Collider& c) {
    ColliderState& s = c.physicsState();
    if (s.registered || c.isDestroyed()) return;
    s.registered = true;
    s.chainLength = -1;  // link at the next sync
    colliders_.push_back(&c);
}

void PhysicsWorld::remove(Collider& c) {
    ColliderState& s = c.physicsState();
    if (!s.registered) return;
    unlink(c);
    s.registered = false;
    s.shape.reset();
    s.built = ShapeRecipe{};
    colliders_.erase(std::remove(colliders_.begin(), colliders_.end(), &c), colliders_.end());
    tracker_.remove(c);
}

void PhysicsWorld::destroyed(Collider& c) {
    remove(c);
    tracker_.flushFor(c, [this](const ContactEvent& e) { deliver(e); });
}

void PhysicsWorld::add(BallJoint& joint) {
    if (std::find(joints_.begin(), joints_.end(), &joint) == joints_.end())
        joints_.push_back(&joint);
}

void PhysicsWorld::remove(BallJoint& joint) {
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

// --- Sync ----------------------------------------------------------------------------------

void PhysicsWorld::sync() {
    dropRequestedDestroys();
    relinkColliders();
    for (Collider* c : colliders_) refreshShape(*c);
    for (RigidBody* b : bodies_) refreshBodySettings(*b);
    for (RigidBody* b : bodies_)
        if (b->physicsState().rebuild) rebuild(*b);
    pushPoses();
    syncJoints();  // after the poses: a joint couples its bodies where they are now
}

void PhysicsWorld::takeOut(BodyState& s) {
    if (s.inWorld) bt_->world.removeRigidBody(s.body.get());
    s.inWorld = false;
}

void PhysicsWorld::rebuildLater(BodyState& s) {
    takeOut(s);
    s.rebuild = true;
}

void PhysicsWorld::dropRequestedDestroys() {
    // A destroyed component or object is gone for the simulation from the next step on, even
    // though it lives until the end of the frame.
    auto doomed = [](const Component& c) {
        return c.isDestroyed() || c.gameObject().isDestroyed();
    };
    doomed_.clear();
    for (BallJoint* j : joints_)
        if (doomed(*j)) doomed_.push_back(j);
    for (Component* j : doomed_) remove(static_cast<BallJoint&>(*j));
    doomed_.clear();
    for (Collider* c : colliders_)
        if (doomed(*c)) doomed_.push_back(c);
    for (Component* c : doomed_) remove(static_cast<Collider&>(*c));
    doomed_.clear();
    for (RigidBody* b : bodies_)
        if (doomed(*b)) doomed_.push_back(b);
    for (Component* b : doomed_) remove(static_cast<RigidBody&>(*b));
    doomed_.clear();
}

bool PhysicsWorld::chainChanged(Collider& c) const {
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
            s.chainLength = -1;  // too deep to remember: linked afresh every step
            return;
        }
        s.chain[static_cast<std::size_t>(n++)] = t;
    }
    s.chainLength = n;
}

void PhysicsWorld::relinkColliders() {
    for (Collider* c : colliders_) {
        const ColliderState& s = c->physicsState();
        if (relinkAll_ || chainChanged(*c) || s.proxy.trigger != c->isTrigger ||
            s.role == ColliderState::Role::Unlinked)
            relink(*c);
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
    s.owner = owner;
    s.role = role;
    s.proxy = Proxy{};
    s.proxy.body = owner;
    s.proxy.trigger = c.isTrigger;
    if (role == ColliderState::Role::Child) {
        rebuildLater(owner->physicsState());
        return;
    }
    refreshShape(c);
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

void PhysicsWorld::unlink(Collider& c) {
    ColliderState& s = c.physicsState();
    if (s.role == ColliderState::Role::Child && s.owner) {
        // The body drops the part at its rebuild; until then it stays out of the simulation,
        // so nothing touches a shape that may be gone.
        BodyState& bs = s.owner->physicsState();
        takeOut(bs);
        bs.rebuild = bs.registered;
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

bool PhysicsWorld::refreshShape(Collider& c) {
    ColliderState& s = c.physicsState();
    ShapeRecipe recipe;
    recipe.kind = static_cast<int>(c.kind());
    recipe.center = c.center;
    recipe.scale = c.transform().lossyScale();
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

void PhysicsWorld::refreshBodySettings(RigidBody& b) {
    BodyState& s = b.physicsState();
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
    Vec3 scale = b.transform().lossyScale();
    if (s.rebuild) {
        s.applied = now;
        return;
    }
    const BodySettings& was = s.applied;
    if (now.mass != was.mass || now.kinematic != was.kinematic ||
        now.centerOfMass != was.centerOfMass || scale != s.builtScale) {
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

    s.children.clear();
    for (Collider* c : colliders_) {
        ColliderState& cs = c->physicsState();
        if (cs.role == ColliderState::Role::Child && cs.owner == &b && cs.shape)
            s.children.push_back(c);
    }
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
}

void PhysicsWorld::pushPoses() {
    for (RigidBody* b : bodies_) {
        BodyState& s = b->physicsState();
        if (!s.inWorld) continue;
        Pose now = worldPose(b->transform());
        if (s.hasWritten && now == s.written) continue;
        if (!finite(now)) {
            if (!s.warnedPose)
                log_.warn("RigidBody on " + pathOf(b->gameObject()) +
                          ": its transform is not a number; the body stays where it was");
            s.warnedPose = true;
            continue;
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
    }
    for (Collider* c : colliders_) {
        ColliderState& s = c->physicsState();
        if (s.role == ColliderState::Role::Child) {
            RigidBody& owner = *s.owner;
            BodyState& bs = owner.physicsState();
            if (!bs.inWorld || &c->gameObject() == &owner.gameObject()) continue;
            Pose rel = poseInFrameOf(c->transform(), owner.transform());
            if (s.hasPushed && rel == s.pushed) continue;
            if (!finite(rel)) continue;
            if (bs.direct) {
                // Its place in the body changed: it needs the compound after all.
                rebuild(owner);
                continue;
            }
            Vec3 at = rel.position + rel.rotation * centerOffset(s);
            bs.compound->updateChildTransform(
                s.childIndex, toBt(at - bs.applied.centerOfMass, rel.rotation), true);
            bs.body->activate(true);
            bt_->world.updateSingleAabb(bs.body.get());
            s.pushed = rel;
            s.hasPushed = true;
        } else if (s.role == ColliderState::Role::Standalone && s.object) {
            Pose now = worldPose(c->transform());
            if (s.hasPushed && now == s.pushed) continue;
            if (!finite(now)) {
                if (!s.warnedPose)
                    log_.warn(std::string(c->type().name()) + " on " + pathOf(c->gameObject()) +
                              ": its transform is not a number; the collider stays where it was");
                s.warnedPose = true;
                continue;
            }
            s.object->setWorldTransform(offsetFrame(now, centerOffset(s)));
            s.object->activate(true);
            bt_->world.updateSingleAabb(s.object.get());
            s.pushed = now;
            s.hasPushed = true;
        }
    }
}

// --- Joints --------------------------------------------------------------------------------

void PhysicsWorld::syncJoints() {
    for (BallJoint* j : joints_) {
        RigidBody* self = bodyOn(j->gameObject());
        RigidBody* other = j->connectedBody;
        bool selfReady = self && self->physicsState().inWorld;
        bool otherReady = other && other != self && other->physicsState().registered &&
                          other->physicsState().inWorld;
        if (j->constraint_) {
            bool same = j->linkedSelf_ == self && j->linkedOther_ == other && selfReady &&
                        otherReady && j->selfGeneration_ == self->physicsState().generation &&
                        j->otherGeneration_ == other->physicsState().generation;
            if (same) continue;
            unlinkJoint(*j);
        }
        if (!selfReady || !otherReady) {
            if (!self && !j->gameObject().getComponent<RigidBody>() && !j->warned_) {
                log_.warn("BallJoint on " + pathOf(j->gameObject()) +
                          " needs a RigidBody on the same object");
                j->warned_ = true;
            }
            continue;
        }
        BodyState& a = self->physicsState();
        BodyState& b = other->physicsState();
        Vec3 anchor = finite(j->anchor) ? j->anchor : Vec3(0.f);
        Vec3 axis = finite(j->axis) ? j->axis : Vec3(0.f, 1.f, 0.f);
        btTransform inA(rotationFromX(axis),
                        toBt(anchor * self->transform().lossyScale() - a.applied.centerOfMass));
        btTransform inB = b.body->getWorldTransform().inverse() * a.body->getWorldTransform() * inA;
        auto* cone = new btConeTwistConstraint(*a.body, *b.body, inA, inB);
        auto limit = [](float degrees) {
            float d = std::isfinite(degrees) ? std::clamp(degrees, 0.f, kMaxJointLimit) : 0.f;
            return glm::radians(d);
        };
        cone->setLimit(limit(j->swingLimit), limit(j->swingLimit), limit(j->twistLimit));
        bt_->world.addConstraint(cone, true);
        a.body->activate(true);
        j->constraint_ = cone;
        j->linkedSelf_ = self;
        j->linkedOther_ = other;
        j->selfGeneration_ = a.generation;
        j->otherGeneration_ = b.generation;
    }
}

void PhysicsWorld::unlinkJoint(BallJoint& j) {
    if (!j.constraint_) return;
    bt_->world.removeConstraint(j.constraint_);
    delete j.constraint_;
    j.constraint_ = nullptr;
    for (RigidBody* b : {j.linkedSelf_, j.linkedOther_})
        if (b && b->physicsState().inWorld) b->physicsState().body->activate(true);
    j.linkedSelf_ = j.linkedOther_ = nullptr;
}

// --- Step ----------------------------------------------------------------------------------

void PhysicsWorld::step(double step) {
    if (bodies_.empty() && colliders_.empty() && listeners_.empty() && !tracker_.hasQueued())
        return;
    sync();
    for (std::size_t i = 0; i < listeners_.size(); ++i) listeners_[i]->beforePhysicsStep(step);
    bt_->world.stepSimulation(static_cast<btScalar>(step), 0);
    writeBack();
    for (std::size_t i = 0; i < listeners_.size(); ++i) listeners_[i]->afterPhysicsStep(step);
    collectContacts();
    dispatch();
}

void PhysicsWorld::writeBack() {
    for (RigidBody* b : bodies_) {
        BodyState& s = b->physicsState();
        if (!s.inWorld || s.applied.kinematic || !s.body->isActive()) continue;
        btTransform frame = s.body->getWorldTransform() *
                            btTransform(btQuaternion::getIdentity(), toBt(-s.applied.centerOfMass));
        Pose p{toVec(frame.getOrigin()), glm::normalize(toQuat(frame.getRotation()))};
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
        t.setPositionAndRotation(p.position, p.rotation);
        s.written = worldPose(t);
        s.hasWritten = true;
    }
}

void PhysicsWorld::collectContacts() {
    tracker_.beginStep();
    btCollisionDispatcher& d = bt_->dispatcher;
    for (int i = 0; i < d.getNumManifolds(); ++i) {
        const btPersistentManifold* m = d.getManifoldByIndexInternal(i);
        const Proxy* p0 = proxyOf(m->getBody0());
        const Proxy* p1 = proxyOf(m->getBody1());
        if (!p0 || !p1) continue;
        const btRigidBody* r0 = btRigidBody::upcast(m->getBody0());
        const btRigidBody* r1 = btRigidBody::upcast(m->getBody1());
        // A manifold's points nearly always name one pair of colliders: they go to the
        // tracker as one contact, its deepest point, and a new one only where the pair changes.
        FoundContact f;
        int deepest = -1;
        auto flush = [&] {
            if (deepest < 0) return;
            const btManifoldPoint& pt = m->getContactPoint(deepest);
            f.point = toVec(pt.getPositionWorldOnB());
            f.normal = toVec(pt.m_normalWorldOnB);
            btVector3 v0 = r0 ? r0->getVelocityInLocalPoint(pt.getPositionWorldOnA() -
                                                            r0->getCenterOfMassPosition())
                              : btVector3(0.f, 0.f, 0.f);
            btVector3 v1 = r1 ? r1->getVelocityInLocalPoint(pt.getPositionWorldOnB() -
                                                            r1->getCenterOfMassPosition())
                              : btVector3(0.f, 0.f, 0.f);
            f.relativeVelocity = toVec(v1 - v0);
            tracker_.add(f);
            deepest = -1;
        };
        for (int k = 0; k < m->getNumContacts(); ++k) {
            const btManifoldPoint& pt = m->getContactPoint(k);
            float gap = pt.getDistance();
            if (gap > ContactTracker::kKeep) continue;
            Collider* a = p0->collider ? p0->collider : childCollider(p0->body, pt.m_index0);
            Collider* b = p1->collider ? p1->collider : childCollider(p1->body, pt.m_index1);
            if (!a || !b) continue;
            if (deepest >= 0 && (a != f.a || b != f.b)) flush();
            if (deepest < 0) {
                f.a = a;
                f.b = b;
                f.trigger = p0->trigger || p1->trigger;
                f.separation = gap;
                deepest = k;
            } else if (gap < f.separation) {
                f.separation = gap;
                deepest = k;
            }
        }
        flush();
    }
    tracker_.endStep();
}

void PhysicsWorld::dispatch() {
    tracker_.dispatch([this](const ContactEvent& e) { deliver(e); });
}

void PhysicsWorld::deliver(const ContactEvent& e) {
    if (observer_) observer_(e);
    if (!tracker_.deliveringValid()) return;
    deliverSide(e.kind, *e.a, *e.b, e, true);
    if (!tracker_.deliveringValid()) return;
    deliverSide(e.kind, *e.b, *e.a, e, false);
}

void PhysicsWorld::deliverSide(ContactKind kind, Collider& self, Collider& other,
                               const ContactEvent& e, bool selfIsA) {
    GameObject& o = self.gameObject();
    if (o.isDestroyed() || !o.activeInHierarchy()) return;
    Collision collision;
    if (kind == ContactKind::CollisionBegan) {
        collision.collider = &other;
        collision.rigidBody = other.attachedRigidBody();
        collision.point = e.point;
        collision.normal = selfIsA ? e.normal : -e.normal;
        collision.relativeVelocity = selfIsA ? e.relativeVelocity : -e.relativeVelocity;
    }
    // Indexed and re-checked: a handler may add components, or free this very report's
    // colliders (an immediate scene load).
    const auto& components = o.components();
    for (std::size_t i = 0; tracker_.deliveringValid() && i < components.size(); ++i) {
        Component& c = *components[i];
        if (!c.isActiveAndEnabled() || c.isDestroyed()) continue;
        const ComponentHooks& h = c.type().hooks();
        switch (kind) {
            case ContactKind::TriggerEntered:
                if (h.onTriggerEntered) h.onTriggerEntered(c, other);
                break;
            case ContactKind::TriggerLeft:
                if (h.onTriggerLeft) h.onTriggerLeft(c, other);
                break;
            case ContactKind::CollisionBegan:
                if (h.onCollisionBegan) h.onCollisionBegan(c, collision);
                break;
        }
    }
}

// --- Queries -------------------------------------------------------------------------------

bool PhysicsWorld::raycast(Vec3 origin, Vec3 direction, RaycastHit& hit, float maxDistance,
                           std::uint32_t layerMask) {
    RaycastOptions options;
    options.layerMask = layerMask;
    return raycast(origin, direction, hit, maxDistance, options);
}

bool PhysicsWorld::raycast(Vec3 origin, Vec3 direction, RaycastHit& hit, float maxDistance,
                           const RaycastOptions& options) {
    float len = glm::length(direction);
    if (!finite(origin) || !(len > 1e-12f) || !std::isfinite(len) || !(maxDistance > 0.f))
        return false;
    Vec3 dir = direction / len;
    sync();
    float length = maxDistance;
    if (!std::isfinite(length)) {
        // Unlimited: to the far side of everything in the world, which keeps hit points as
        // precise as a short ray's.
        btVector3 lo, hi;
        bt_->broadphase.getBroadphaseAabb(lo, hi);
        float far = 0.f;
        for (int corner = 0; corner < 8; ++corner) {
            Vec3 p((corner & 1) ? hi.x() : lo.x(), (corner & 2) ? hi.y() : lo.y(),
                   (corner & 4) ? hi.z() : lo.z());
            far = std::max(far, glm::length(p - origin));
        }
        length = far + 1.f;
    }
    length = std::min(length, kMaxRayLength);
    if (!raycastNow(origin, origin + dir * length, hit, options)) return false;
    hit.distance = glm::length(hit.point - origin);
    return true;
}

bool PhysicsWorld::raycastNow(Vec3 from, Vec3 to, RaycastHit& hit, const RaycastOptions& options) {
    NearestRay cb(options);
    btVector3 a = toBt(from), b = toBt(to);
    bt_->world.rayTest(a, b, cb);
    if (!cb.hit) return false;
    hit.collider = cb.hit;
    hit.point = toVec(a.lerp(b, cb.m_closestHitFraction));
    hit.normal = toVec(cb.normal.length2() > 0.f ? cb.normal.normalized() : cb.normal);
    hit.distance = glm::length(to - from) * cb.m_closestHitFraction;
    return true;
}

RigidBody* RaycastHit::rigidBody() const {
    return collider ? collider->attachedRigidBody() : nullptr;
}
GameObject& RaycastHit::gameObject() const {
    return collider->gameObject();
}
Transform& RaycastHit::transform() const {
    return collider->transform();
}

PhysicsWorld& physics() {
    return engine().physicsWorld();
}

bool raycast(Vec3 origin, Vec3 direction, RaycastHit& hit, float maxDistance,
             std::uint32_t layerMask) {
    return physics().raycast(origin, direction, hit, maxDistance, layerMask);
}

bool raycast(const Ray& ray, RaycastHit& hit, float maxDistance, std::uint32_t layerMask) {
    return physics().raycast(ray, hit, maxDistance, layerMask);
}

}  // namespace tl
