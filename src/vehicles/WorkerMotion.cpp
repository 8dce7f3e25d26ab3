#include "vehicles/WorkerMotion.h"

#include <algorithm>
#include <cmath>

#include "platform/physics/collider.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/rigid_body.h"
#include "platform/scene/game_object.h"

namespace game {

namespace {

constexpr float kSkin = 0.02f;                  // kept between the worker and what stops it
constexpr float kStepHeight = 0.3f;             // lower obstacles are stepped onto by the physics
constexpr float kFloorNormalY = 0.7f;           // surfaces facing up more than this are walked on
constexpr int kSlides = 2;                      // a move, then one slide along the first wall met
constexpr float kHeights[] = {-1.f, 0.f, 1.f};  // bottom (+ step), middle, top
constexpr float kLaterals[] = {-0.95f, -0.66f, -0.33f, 0.f, 0.33f, 0.66f, 0.95f};  // of the radius

// The worker's volume in world space, as an upright cylinder around its collider.
struct Volume {
    tl::Vec3 center{0.f};
    float radius = 0.f;
    float halfHeight = 0.f;
};

bool volumeOf(const tl::GameObject& worker, Volume& out) {
    const tl::Collider* collider = nullptr;
    for (const auto& c : worker.components())
        if (auto* col = dynamic_cast<const tl::Collider*>(c.get());
            col && !col->isTrigger && col->isActiveAndEnabled()) {
            collider = col;
            break;
        }
    if (!collider) return false;
    tl::Vec3 half{0.f};
    if (auto* capsule = dynamic_cast<const tl::CapsuleCollider*>(collider)) {
        float along = std::max(capsule->height * 0.5f, capsule->radius);
        half = tl::Vec3(capsule->radius);
        half[static_cast<int>(capsule->direction)] = along;
    } else if (auto* box = dynamic_cast<const tl::BoxCollider*>(collider)) {
        half = box->size * 0.5f;
    } else if (auto* sphere = dynamic_cast<const tl::SphereCollider*>(collider)) {
        half = tl::Vec3(sphere->radius);
    }
    const tl::Transform& t = worker.transform();
    half = glm::abs(half * t.lossyScale());
    out.center = t.transformPoint(collider->center);
    out.radius = std::max(half.x, half.z);
    out.halfHeight = half.y;
    return out.radius > 0.f;
}

// How far the volume at `offset` from where it stands can go along the horizontal unit
// `dir`, up to `distance`; `normal` is the flattened normal of what stops it.
float sweep(const Volume& v, tl::Vec3 offset, tl::Vec3 dir, float distance,
            const tl::RaycastOptions& options, tl::Vec3& normal) {
    tl::PhysicsWorld& world = tl::physics();
    const tl::Vec3 side(dir.z, 0.f, -dir.x);
    const float lowest = std::min(kStepHeight, v.halfHeight);
    float allowed = distance;
    for (float h : kHeights) {
        float y = h < 0.f ? -v.halfHeight + lowest : h * (v.halfHeight - kSkin);
        for (float l : kLaterals) {
            float across = l * v.radius;
            // The volume's front surface at this lateral offset.
            float depth = std::sqrt(std::max(0.f, v.radius * v.radius - across * across));
            tl::Vec3 from = v.center + offset + tl::Vec3(0.f, y, 0.f) + side * across;
            tl::Vec3 to = from + dir * (depth + allowed + kSkin);
            tl::RaycastHit hit;
            if (!world.raycastNow(from, to, hit, options)) continue;
            // Faces turned away (a ray leaving something the worker overlaps), faces it only
            // grazes, and floors do not stop it.
            if (glm::dot(hit.normal, dir) > -0.1f || hit.normal.y > kFloorNormalY) continue;
            float free = std::max(0.f, hit.distance - depth - kSkin);
            if (free < allowed) {
                allowed = free;
                normal = tl::Vec3(hit.normal.x, 0.f, hit.normal.z);
            }
        }
    }
    return allowed;
}

}  // namespace

bool WorkerMotion::move(tl::GameObject& worker, tl::Vec3 delta) {
    tl::Transform& t = worker.transform();
    const tl::Vec3 start = t.position();
    tl::Vec3 flat(delta.x, 0.f, delta.z);
    Volume volume;
    tl::RigidBody* body = tl::PhysicsWorld::bodyOn(worker);
    // Without a body of its own the worker has no volume in the simulation to keep out of
    // solids (its rays would see its own collider).
    if (!body || glm::dot(flat, flat) == 0.f || !volumeOf(worker, volume)) {
        t.setPosition(start + delta);
        return true;
    }
    tl::RaycastOptions options;
    options.layerMask = tl::kAllLayers;
    options.hitTriggers = false;
    options.ignoreBody = body;
    tl::physics().sync();

    tl::Vec3 offset(0.f);
    bool whole = true;
    for (int i = 0; i < kSlides; ++i) {
        float distance = glm::length(flat);
        if (distance < 1e-6f) break;
        tl::Vec3 dir = flat / distance;
        tl::Vec3 normal(0.f);
        float allowed = sweep(volume, offset, dir, distance, options, normal);
        if (allowed >= distance) {
            offset += flat;
            break;
        }
        whole = false;
        offset += dir * allowed;
        // What is left of the move, along the wall.
        tl::Vec3 rest = dir * (distance - allowed);
        float n = glm::length(normal);
        if (n < 1e-6f) break;
        normal /= n;
        flat = rest - normal * glm::dot(rest, normal);
    }
    t.setPosition(whole ? start + delta : start + offset + tl::Vec3(0.f, delta.y, 0.f));
    return whole;
}

void WorkerMotion::settle(tl::GameObject& worker) {
    tl::Transform& t = worker.transform();
    if (glm::dot(t.up(), tl::kUp) < 0.99999f) {
        // Level, keeping the heading (a worker facing straight up or down keeps its pose).
        tl::Vec3 heading = t.forward();
        heading.y = 0.f;
        if (glm::dot(heading, heading) > 1e-8f) t.setRotation(tl::lookRotation(heading));
    }
    tl::RigidBody* body = tl::PhysicsWorld::bodyOn(worker);
    if (!body) return;
    if (!tl::hasAll(body->constraints, tl::Constraints::FreezeRotation))
        body->constraints |= tl::Constraints::FreezeRotation;
    if (body->isKinematic) return;
    tl::Vec3 v = body->velocity();
    if (v.x * v.x + v.z * v.z > 1e-8f) body->setVelocity({0.f, v.y, 0.f});
}

}  // namespace game
