#pragma once
// Engine-internal: what the physics world keeps per rigid body and per collider, and the
// conversions between our math types and the simulation's. Only physics and package sources
// include this; game code sees the components alone.
#include <btBulletDynamicsCommon.h>

#include <array>
#include <cmath>
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/math/space.h"
#include "platform/physics/constraints.h"

namespace tl {

class Collider;
class PhysicsWorld;
class RigidBody;
class Transform;

namespace physics_detail {

inline btVector3 toBt(Vec3 v) {
    return {v.x, v.y, v.z};
}
inline Vec3 toVec(const btVector3& v) {
    return {v.x(), v.y(), v.z()};
}
inline btQuaternion toBt(Quat q) {
    return {q.x, q.y, q.z, q.w};
}
inline Quat toQuat(const btQuaternion& q) {
    return {q.w(), q.x(), q.y(), q.z()};
}
inline btTransform toBt(Vec3 p, Quat q) {
    return btTransform(toBt(q), toBt(p));
}

inline bool finite(Vec3 v) {
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

// `v` with the world axes that `c` freezes set to 0: the position freezes for a linear
// vector, the rotation freezes for an angular one. Of (1, 1, 1): the simulation's factors.
inline Vec3 keepFreeLinear(Vec3 v, Constraints c) {
    return {hasAll(c, Constraints::FreezePositionX) ? 0.f : v.x,
            hasAll(c, Constraints::FreezePositionY) ? 0.f : v.y,
            hasAll(c, Constraints::FreezePositionZ) ? 0.f : v.z};
}
inline Vec3 keepFreeAngular(Vec3 v, Constraints c) {
    return {hasAll(c, Constraints::FreezeRotationX) ? 0.f : v.x,
            hasAll(c, Constraints::FreezeRotationY) ? 0.f : v.y,
            hasAll(c, Constraints::FreezeRotationZ) ? 0.f : v.z};
}

struct Pose {
    Vec3 position{0.f};
    Quat rotation{1.f, 0.f, 0.f, 0.f};
    bool operator==(const Pose& o) const {
        return position == o.position && rotation == o.rotation;
    }
};

inline bool finite(const Pose& p) {
    return finite(p.position) && std::isfinite(p.rotation.w) && std::isfinite(p.rotation.x) &&
           std::isfinite(p.rotation.y) && std::isfinite(p.rotation.z);
}

// Stored as the user pointer of every collision object in the simulation, so contacts, the
// pair filter and ray casts can tell what they touched.
struct Proxy {
    RigidBody* body = nullptr;     // the body it belongs to (compound) or moves with (trigger)
    Collider* collider = nullptr;  // a collider's own object; null for a body's compound
    bool trigger = false;
    bool dynamic = false;  // a non-kinematic body's compound
    // The broadphase objects it is paired with (kept by IndexedPairCache; empty while it
    // is out of the simulation).
    std::vector<btBroadphaseProxy*> partners;
};

inline const Proxy* proxyOf(const btCollisionObject* o) {
    return o ? static_cast<const Proxy*>(o->getUserPointer()) : nullptr;
}

// What a collider's shape was built from; a difference means the shape is rebuilt.
struct ShapeRecipe {
    int kind = -1;
    Vec3 dims{0.f};  // box: size; sphere: radius; capsule: radius, height, axis
    Vec3 center{0.f};
    Vec3 scale{1.f};
    bool trigger = false;
    bool operator==(const ShapeRecipe& o) const {
        return kind == o.kind && dims == o.dims && center == o.center && scale == o.scale &&
               trigger == o.trigger;
    }
};

// Parents above a collider when it was last linked; a change means it may belong to
// another body now. Deeper chains are linked afresh every step.
inline constexpr int kChainCache = 12;

struct ColliderState {
    enum class Role { Unlinked, Child, Standalone };
    PhysicsWorld* world = nullptr;  // the world it joined, while that world lives
    bool registered = false;
    std::size_t slot = 0;  // its place in the world's list
    Role role = Role::Unlinked;
    RigidBody* owner = nullptr;
    std::unique_ptr<btCollisionShape> shape;
    std::unique_ptr<btCollisionObject> object;  // standalone only
    Proxy proxy;
    int childIndex = -1;
    ShapeRecipe built;
    ShapeRecipe read;  // the values the last look at the shape read, before any stand-ins
    Vec3 scale{1.f};   // the object's scale as last read (it changes only with a transform)
    Pose pushed;       // world pose (standalone) or pose in the owner's frame (child)
    bool hasPushed = false;
    std::array<const Transform*, kChainCache> chain{};
    int chainLength = -1;
    // Transform::latestChange() when its pose was last compared with its transforms (the
    // chain up to its body, for a part), and when its scale and links were (the whole chain).
    std::uint64_t checked = 0;
    std::uint64_t seen = 0;
    // Pairs it is in, as the contact tracker has them (all, and those with a trigger).
    std::uint32_t pairs = 0;
    std::uint32_t triggerPairs = 0;
    bool warnedPose = false;
};

struct BodySettings {
    float mass = 1.f;
    bool kinematic = false;
    bool gravity = true;
    Constraints constraints = Constraints::None;
    float drag = 0.f;
    float angularDrag = 0.05f;
    Vec3 centerOfMass{0.f};
    bool operator==(const BodySettings&) const = default;
};

struct BodyState {
    PhysicsWorld* world = nullptr;  // the world it joined, while that world lives
    bool registered = false;
    std::size_t slot = 0;  // its place in the world's list
    bool inWorld = false;
    bool rebuild = true;
    std::uint32_t generation = 0;  // bumped on every rebuild; joints re-anchor on a change
    std::unique_ptr<btRigidBody> body;
    std::unique_ptr<btCompoundShape> compound;
    Proxy proxy;
    std::vector<Collider*> children;  // compound child i is children[i]
    // Every collider linked to it: its parts and the triggers moving with it.
    std::vector<Collider*> linked;
    bool direct = false;  // the body's shape is its one child's, not the compound
    BodySettings applied;
    // The fields as last read, before any stand-ins for bad values.
    BodySettings read;
    bool hasRead = false;
    Vec3 builtScale{1.f};
    Pose written;  // the transform's world pose as last pushed or written back
    bool hasWritten = false;
    std::uint64_t checked = 0;  // as for colliders
    // The change stamp its write-back gave its transform, when nothing else had changed that
    // transform since the last sync (0 otherwise): while the transform still has it, its last
    // change was that write, which moved it but changed no scale and no parent.
    std::uint64_t wroteStamp = 0;
    bool warnedMass = false;
    bool warnedSecond = false;
    bool warnedPose = false;
    // Set by code before the body is in the simulation; applied when it joins.
    Vec3 pendingVelocity{0.f};
    Vec3 pendingAngularVelocity{0.f};
};

// The simulation frame of what sits at `offset` in an object's turned frame: a body's frame
// is at its centre of mass, a standalone collider's at its centre.
inline btTransform offsetFrame(const Pose& objectPose, Vec3 offset) {
    return toBt(objectPose.position, objectPose.rotation) *
           btTransform(btQuaternion::getIdentity(), toBt(offset));
}

}  // namespace physics_detail
}  // namespace tl
