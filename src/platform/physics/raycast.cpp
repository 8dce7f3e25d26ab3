// Ray casts against the simulation, brought in line with the transforms first (which costs
// nothing when nothing has moved since the last sync).
#include <algorithm>
#include <cmath>

#include "platform/physics/world_internals.h"

namespace tl {

using namespace physics_detail;

namespace {

// Caps finite and unlimited casts alike: a maxDistance of 5e6 searches only the first 1e6 units.
constexpr float kMaxRayLength = 1e6f;

bool onLayers(const Collider& c, std::uint32_t mask) {
    return (mask & layerBit(c.gameObject().layer())) != 0;
}

// Destroyed but not yet freed: out of the simulation from the next step on, and out of ray
// casts at once.
bool doomed(const Component& c) {
    return c.isDestroyed() || c.gameObject().isDestroyed();
}

// Collects the nearest acceptable hit of one ray. Bullet asks needsCollision for each object whose
// bounds the ray meets, then reports surface hits to addSingleResult; `hit` stays null if none is
// accepted. It keeps a reference to the options, so they must outlive the ray test.
struct NearestRay : btCollisionWorld::RayResultCallback {
    const RaycastOptions& options;
    Collider* hit = nullptr;
    btVector3 normal{0.f, 0.f, 0.f};

    explicit NearestRay(const RaycastOptions& o) : options(o) {}

    bool needsCollision(btBroadphaseProxy* proxy) const override {
        const Proxy* p = proxyOf(static_cast<const btCollisionObject*>(proxy->m_clientObject));
        if (!p) return false;
        // The null test matters: without it, an unset ignoreBody would equal the null body of a
        // collider that has none and skip that collider.
        if (options.ignoreBody && p->body == options.ignoreBody) return false;
        if (!p->collider) return true;  // a body: its parts are filtered one by one
        if (p->trigger && !options.hitTriggers) return false;
        return onLayers(*p->collider, options.layerMask) && !doomed(*p->collider);
    }

    btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool normalInWorld) override {
        const Proxy* p = proxyOf(r.m_collisionObject);
        Collider* c = p ? p->collider : nullptr;
        if (p && !c) {
            // For a compound shape Bullet passes the child's index in m_triangleIndex. With -1,
            // childCollider still finds the part if the body has just one.
            int index = r.m_localShapeInfo ? r.m_localShapeInfo->m_triangleIndex : -1;
            c = childCollider(p->body, index);
            // Returning the fraction unchanged rejects this part without shortening the ray, so
            // things behind it can still be hit.
            if (!c || !onLayers(*c, options.layerMask) || doomed(*c)) return m_closestHitFraction;
        }
        if (!c) return m_closestHitFraction;
        // Shrinking the fraction makes Bullet skip anything farther, so a later accepted hit
        // replaces this one only by being nearer.
        m_closestHitFraction = r.m_hitFraction;
        m_collisionObject = r.m_collisionObject;
        hit = c;
        // A local normal needs only the object's rotation; its position must not shift a
        // direction.
        normal = normalInWorld
                     ? r.m_hitNormalLocal
                     : r.m_collisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal;
        return r.m_hitFraction;
    }
};

}  // namespace

bool PhysicsWorld::raycast(Vec3 origin, Vec3 direction, RaycastHit& hit, float maxDistance,
                           std::uint32_t layerMask) {
    RaycastOptions options;
    options.layerMask = layerMask;
    return raycast(origin, direction, hit, maxDistance, options);
}

// Returns false, with `hit` untouched, for unusable input as well as for a miss. The direction may
// have any length above 1e-12.
bool PhysicsWorld::raycast(Vec3 origin, Vec3 direction, RaycastHit& hit, float maxDistance,
                           const RaycastOptions& options) {
    float len = glm::length(direction);
    // The negated comparisons also turn away NaN, which fails every ordering test. An infinite
    // maxDistance passes and means unlimited.
    if (!finite(origin) || !(len > 1e-12f) || !std::isfinite(len) || !(maxDistance > 0.f))
        return false;
    Vec3 dir = direction / len;
    // Must come before the bounds are read below, since they also have to reflect moved
    // transforms.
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
            // The point of a box farthest from the origin is one of its corners, and the bits of
            // `corner` pick low or high per axis. With bounds (-3, 0, 0) to (3, 4, 0) and the
            // origin at zero, far is 5 and the ray is 6 long.
            far = std::max(far, glm::length(p - origin));
        }
        length = far + 1.f;
    }
    length = std::min(length, kMaxRayLength);
    if (!raycastNow(origin, origin + dir * length, hit, options)) return false;
    hit.distance = glm::length(hit.point - origin);
    return true;
}

// Casts from one point to another without syncing or checking input, so the caller does both
// first. A fraction of 0.25 between (0, 0, 0) and (0, -10, 0) gives the point (0, -2.5, 0) and
// distance 2.5.
bool PhysicsWorld::raycastNow(Vec3 from, Vec3 to, RaycastHit& hit, const RaycastOptions& options) {
    NearestRay cb(options);
    btVector3 a = toBt(from), b = toBt(to);
    bt_->world.rayTest(a, b, cb);
    if (!cb.hit) return false;
    hit.collider = cb.hit;
    hit.point = toVec(a.lerp(b, cb.m_closestHitFraction));
    // A zero normal is passed on as it is, because normalizing it would divide by zero.
    hit.normal = toVec(cb.normal.length2() > 0.f ? cb.normal.normalized() : cb.normal);
    hit.distance = glm::length(to - from) * cb.m_closestHitFraction;
    return true;
}

RigidBody* RaycastHit::rigidBody() const {
    return collider ? collider->attachedRigidBody() : nullptr;
}
// Needs a collider, so call it only after a successful cast; rigidBody() also accepts an empty hit
// and gives null.
GameObject& RaycastHit::gameObject() const {
    return collider->gameObject();
}
Transform& RaycastHit::transform() const {
    return collider->transform();
}

bool raycast(Vec3 origin, Vec3 direction, RaycastHit& hit, float maxDistance,
             std::uint32_t layerMask) {
    return physics().raycast(origin, direction, hit, maxDistance, layerMask);
}

bool raycast(const Ray& ray, RaycastHit& hit, float maxDistance, std::uint32_t layerMask) {
    return physics().raycast(ray, hit, maxDistance, layerMask);
}

}  // namespace tl
