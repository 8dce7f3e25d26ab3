#pragma once
// Engine-internal, for the physics world's own sources: the Bullet world it wraps and the
// small helpers its parts share.
#include <btBulletDynamicsCommon.h>

#include <cstddef>
#include <cstdint>

#include "platform/physics/bullet_state.h"
#include "platform/physics/collider.h"
#include "platform/physics/pair_index.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/rigid_body.h"
#include "platform/scene/game_object.h"
#include "platform/scene/transform.h"

namespace tl {
namespace physics_detail {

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

inline Pose worldPose(const Transform& t) {
    return {t.position(), t.rotation()};
}

// Whether `t`, or a transform above it short of `stop` (nullptr: up to the root), has
// changed since the change counter stood at `since`.
inline bool movedSince(const Transform& t, std::uint64_t since, const Transform* stop = nullptr) {
    for (const Transform* at = &t; at && at != stop; at = at->parent())
        if (at->changeStamp() > since) return true;
    return false;
}

// The collider of a body's compound child `index` (the only one when the index is unknown).
inline Collider* childCollider(const RigidBody* body, int index) {
    if (!body) return nullptr;
    const auto& children = body->physicsState().children;
    if (index >= 0 && static_cast<std::size_t>(index) < children.size())
        return children[static_cast<std::size_t>(index)];
    return children.size() == 1 ? children[0] : nullptr;
}

}  // namespace physics_detail

struct PhysicsWorld::Bullet {
    btDefaultCollisionConfiguration config;
    btCollisionDispatcher dispatcher{&config};
    physics_detail::IndexedPairCache pairs;  // outlives the broadphase that uses it
    btDbvtBroadphase broadphase{&pairs};
    btSequentialImpulseConstraintSolver solver;
    btDiscreteDynamicsWorld world{&dispatcher, &broadphase, &solver, &config};
    physics_detail::PairFilter filter;
    btEmptyShape empty;

    Bullet() {
        world.getPairCache()->setOverlapFilterCallback(&filter);
        // Only what moved needs new bounds; everything we move by hand is updated as it moves.
        world.setForceUpdateAllAabbs(false);
    }
};

}  // namespace tl
