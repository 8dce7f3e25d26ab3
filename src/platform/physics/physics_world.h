#pragma once
// The physics world: rigid bodies, colliders and joints over Bullet, stepped by the engine
// once per fixed step, right after every component's FixedUpdate.
//
// One step: bodies and colliders take their poses from their transforms (only where a
// transform's change stamp says it may have moved, and only where no dynamic body drives
// them), step listeners run (vehicles), the simulation advances, dynamic bodies write their
// poses back, and the step's contact reports go to the enabled components of both objects
// (OnTriggerEntered, OnTriggerLeft, OnCollisionBegan). Contacts are those of the poses the
// step began with.
//
// Handlers may activate, deactivate, re-parent and destroy objects while reports are being
// delivered: changes reach the simulation at the next step, and every pair still gets its
// one "entered" and one "left".
#include <cstdint>
#include <functional>
#include <limits>
#include <memory>
#include <vector>

#include "platform/engine_services.h"
#include "platform/math/ray.h"
#include "platform/math/space.h"
#include "platform/physics/contact_tracker.h"

class btDiscreteDynamicsWorld;

namespace tl {

namespace physics_detail {
struct BodyState;
}

class Collider;
class Component;
class GameObject;
class Log;
class PhysicsJoint;
class RigidBody;
class Transform;

// Layer 2 is the layer ray casts pass through unless asked for it.
inline constexpr std::uint32_t kAllLayers = 0xffffffffu;
inline constexpr std::uint32_t kDefaultRaycastLayers = ~(1u << 2);
inline constexpr float kUnlimited = std::numeric_limits<float>::infinity();

constexpr std::uint32_t layerBit(int layer) {
    return 1u << (static_cast<unsigned>(layer) & 31u);
}

struct RaycastHit {
    Collider* collider = nullptr;
    Vec3 point{0.f};
    Vec3 normal{0.f};
    float distance = 0.f;

    RigidBody* rigidBody() const;
    GameObject& gameObject() const;
    Transform& transform() const;
};

struct RaycastOptions {
    std::uint32_t layerMask = kDefaultRaycastLayers;
    bool hitTriggers = true;
    const RigidBody* ignoreBody = nullptr;  // skip this body and the colliders moving with it
};

// Packages that act on bodies every step (vehicles) hook in here.
class PhysicsStepListener {
public:
    virtual ~PhysicsStepListener() = default;
    // After poses are synced, before the simulation advances.
    virtual void beforePhysicsStep(double step) = 0;
    // After dynamic bodies have written their poses back, before contact reports.
    virtual void afterPhysicsStep(double) {}
    // `body` is leaving the simulation: drop anything that refers to it.
    virtual void bodyLeaving(RigidBody&) {}
};

class PhysicsWorld final {
public:
    explicit PhysicsWorld(Log& log);
    ~PhysicsWorld();
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    // Advances the simulation by `step` seconds and dispatches the step's contact reports.
    void step(double step);

    Vec3 gravity() const { return gravity_; }
    void setGravity(Vec3 g);

    // The nearest hit within maxDistance (kUnlimited: the whole world) on the layers of the
    // mask. A zero direction hits nothing. Sees every transform as it is now, and every
    // collider and body that has joined or left; changed fields (sizes, masses) count from
    // the next step.
    bool raycast(Vec3 origin, Vec3 direction, RaycastHit& hit, float maxDistance = kUnlimited,
                 std::uint32_t layerMask = kDefaultRaycastLayers);
    bool raycast(const Ray& ray, RaycastHit& hit, float maxDistance = kUnlimited,
                 std::uint32_t layerMask = kDefaultRaycastLayers) {
        return raycast(ray.origin, ray.direction, hit, maxDistance, layerMask);
    }
    bool raycast(Vec3 origin, Vec3 direction, RaycastHit& hit, float maxDistance,
                 const RaycastOptions& options);

    // Whether the two colliders touch (solids) or overlap (a trigger), as of the last step.
    bool touching(const Collider& a, const Collider& b) const { return tracker_.touching(a, b); }

    // Called with every contact report as it is dispatched (scenario logging, debugging).
    using ReportObserver = std::function<void(const ContactEvent&)>;
    void setReportObserver(ReportObserver observer) { observer_ = std::move(observer); }

    std::size_t bodyCount() const { return bodyCount_; }
    std::size_t colliderCount() const { return colliderCount_; }
    std::size_t touchingPairCount() const { return tracker_.pairCount(); }

    // Component use.
    void add(RigidBody& body);
    void remove(RigidBody& body);
    void destroyed(RigidBody& body);
    void add(Collider& collider);
    void remove(Collider& collider);
    void destroyed(Collider& collider);
    // Drops every waiting report that names `collider`, delivering nothing (teardown).
    void forgetReports(Collider& collider) { tracker_.forget(collider); }
    void add(PhysicsJoint& joint);
    void remove(PhysicsJoint& joint);
    // The rigid body of `object` that is in the simulation (or joins it at the next step).
    static RigidBody* bodyOn(const GameObject& object);
    // That of the nearest object from `t` up that has one: the body a collider there is part of.
    static RigidBody* bodyAbove(const Transform& t);
    void addListener(PhysicsStepListener& listener);
    void removeListener(PhysicsStepListener& listener);
    // Brings the simulation in line with the transforms, members and links now (done before
    // every step and query; costs nothing when none changed since the last sync).
    void sync() { sync(SyncFor::Query); }
    // A ray from `from` to `to` against the simulation as it stands, without a sync (for
    // step listeners, which run right after one).
    bool raycastNow(Vec3 from, Vec3 to, RaycastHit& hit, const RaycastOptions& options);
    btDiscreteDynamicsWorld& bullet();
    Log& log() { return log_; }

private:
    struct Bullet;
    // A step also takes up changed fields and requested destroys; a query only what moved,
    // joined or left, and nothing at all when nothing did.
    enum class SyncFor { Step, Query };

    // physics_world.cpp: life, membership and the step.
    void sync(SyncFor why);
    void dropRequestedDestroys();
    void compact();
    // body_sync.cpp: links, shapes, settings, rebuilds and poses.
    void takeOut(physics_detail::BodyState& s);
    void rebuildLater(physics_detail::BodyState& s);
    void relinkBelow(RigidBody& body);
    // `moved`: some transform has changed since the last sync.
    void syncColliders(SyncFor why, bool moved);
    void syncBodies(SyncFor why, bool moved);
    void relink(Collider& c);
    bool chainChanged(const Collider& c) const;
    void rememberChain(Collider& c);
    void link(Collider& c, RigidBody* owner);
    void unlink(Collider& c);
    bool refreshShape(Collider& c, bool moved);
    void refreshBodySettings(RigidBody& body, bool moved);
    void rebuild(RigidBody& body);
    void pushPoses();
    void pushPose(RigidBody& b);
    void pushPose(Collider& c);
    // Returns how many bodies were awake.
    std::size_t writeBack();
    // joints.cpp
    void syncJoints();
    void unlinkJoint(PhysicsJoint& joint);
    // contact_dispatch.cpp
    void collectContacts();
    void dispatch();
    void deliver(const ContactEvent& e);
    void deliverSide(ContactKind kind, Collider& self, Collider& other, const ContactEvent& e,
                     bool selfIsA);

    Log& log_;
    std::unique_ptr<Bullet> bt_;
    Vec3 gravity_{0.f, -9.81f, 0.f};
    // In the order they joined (which is the order they reach the simulation in); a member
    // that leaves leaves a null, squeezed out at the next sync, so leaving costs no scan.
    std::vector<RigidBody*> bodies_;
    std::vector<Collider*> colliders_;
    std::size_t bodyCount_ = 0;
    std::size_t colliderCount_ = 0;
    bool holes_ = false;
    std::vector<PhysicsJoint*> joints_;
    std::vector<PhysicsStepListener*> listeners_;
    // Scratch for dropRequestedDestroys.
    std::vector<PhysicsJoint*> doomedJoints_;
    std::vector<Component*> doomed_;
    ContactTracker tracker_;
    ReportObserver observer_;
    bool relinkAll_ = true;
    // Something joined, left or needs relinking since the last sync.
    bool membershipChanged_ = true;
    // Transform::latestChange() when the last sync compared poses: while it stands, no
    // transform has moved since.
    std::uint64_t syncedAt_ = 0;
    std::uint64_t destroyRequestsSeen_ = 0;  // World::destroyRequests() at the last scan
    // Whether anything in the simulation moved or changed since the poses its last contacts
    // were found with: a body awake after the last step, or a pose, shape or member changed
    // by the sync. When nothing has, the step finds the contacts it found before, and
    // collecting them is skipped.
    bool simulationChanged_ = true;
    // A shape, link or body was rebuilt by this sync: some pose may need pushing although no
    // transform moved.
    bool rebuiltDuringSync_ = false;
};

// The physics world of the running engine.
PhysicsWorld& physics();
// Ray casts in the running engine's physics world.
bool raycast(Vec3 origin, Vec3 direction, RaycastHit& hit, float maxDistance = kUnlimited,
             std::uint32_t layerMask = kDefaultRaycastLayers);
bool raycast(const Ray& ray, RaycastHit& hit, float maxDistance = kUnlimited,
             std::uint32_t layerMask = kDefaultRaycastLayers);

}  // namespace tl
