#pragma once
// Colliders: box, sphere and capsule volumes in their object's local space (scaled with the
// object). A collider's tag and layer are its object's.
//
// A solid collider is part of the nearest running rigid body on its object or an ancestor;
// without one it is static and follows its transform (moved by code, a parent or a tween).
// A trigger pushes nothing back; it reports "entered" and "left" for every collider it
// overlaps, when at least one of the two has a rigid body on its object or an ancestor.
// Colliders of inactive objects, and disabled ones, are out of the simulation.
#include <cstdint>
#include <memory>

#include "platform/math/space.h"
#include "platform/scene/component.h"

namespace tl {

class GameObject;
class PhysicsWorld;
class RigidBody;
class Transform;
namespace physics_detail {
struct ColliderState;
}

class Collider : public Component {
public:
    static constexpr const char* kTypeName = "Collider";
    static void describe(ComponentType& type);

    enum class Kind { Box, Sphere, Capsule };

    ~Collider() override;

    bool isTrigger = false;
    Vec3 center{0.f};  // in the object's local space

    Kind kind() const { return kind_; }
    // The body it belongs to or moves with (the nearest running one on its object or an
    // ancestor, as linked at the last physics step); nullptr when static or not running.
    RigidBody* attachedRigidBody() const;
    // Unique for the collider's lifetime; also orders contact reports.
    std::uint32_t id() const { return id_; }

    void OnEnable();
    void OnDisable();
    void OnDestroy();

    // Engine use.
    physics_detail::ColliderState& physicsState() { return *state_; }
    const physics_detail::ColliderState& physicsState() const { return *state_; }

protected:
    explicit Collider(Kind kind);

private:
    Kind kind_;
    std::uint32_t id_;
    std::unique_ptr<physics_detail::ColliderState> state_;
};

class BoxCollider : public Collider {
public:
    static constexpr const char* kTypeName = "BoxCollider";
    static void describe(ComponentType& type);
    BoxCollider() : Collider(Kind::Box) {}

    Vec3 size{1.f};  // edge lengths
};

class SphereCollider : public Collider {
public:
    static constexpr const char* kTypeName = "SphereCollider";
    static void describe(ComponentType& type);
    SphereCollider() : Collider(Kind::Sphere) {}

    float radius = 0.5f;
};

enum class Axis { X, Y, Z };

class CapsuleCollider : public Collider {
public:
    static constexpr const char* kTypeName = "CapsuleCollider";
    static void describe(ComponentType& type);
    CapsuleCollider() : Collider(Kind::Capsule) {}

    float radius = 0.5f;
    float height = 2.f;  // end to end, caps included
    Axis direction = Axis::Y;
};

// What a component hears when a collision with one of its object's solid colliders begins:
// the other side of the contact.
struct Collision {
    Collider* collider = nullptr;    // the other collider
    RigidBody* rigidBody = nullptr;  // the other collider's body, nullptr when static
    Vec3 point{0.f};                 // world contact point
    Vec3 normal{0.f};                // world normal, from the other collider towards this one
    Vec3 relativeVelocity{0.f};      // the other's velocity minus this one's, at first touch

    // The other body's object, or the other collider's when it has no body.
    GameObject& gameObject() const;
    Transform& transform() const;
};

}  // namespace tl
