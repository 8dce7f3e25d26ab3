#pragma once
// Position, rotation and scale of a scene object relative to its parent.
//
// World values are derived on demand by walking up the parent chain; scene trees are
// shallow, and deriving keeps a single source of truth (the local values).
#include <cstdint>
#include <string_view>
#include <vector>

#include "platform/math/space.h"

namespace tl {

class GameObject;

class Transform {
public:
    explicit Transform(GameObject& owner) : object_(&owner) {}
    Transform(const Transform&) = delete;
    Transform& operator=(const Transform&) = delete;

    GameObject& gameObject() const { return *object_; }

    // Hierarchy.
    Transform* parent() const { return parent_; }
    const std::vector<Transform*>& children() const { return children_; }
    int childCount() const { return static_cast<int>(children_.size()); }
    Transform* child(int index) const { return children_.at(static_cast<std::size_t>(index)); }
    // A descendant by a slash-separated path of names ("Arm/Hand"); nullptr when absent.
    Transform* find(std::string_view path) const;
    // Re-parents; with keepWorld the world pose stays as it was. nullptr makes it a root.
    void setParent(Transform* parent, bool keepWorld = true);
    bool isChildOf(const Transform& ancestor) const;
    // Calls fn(Transform&) for this transform and every descendant, parents first.
    template <class Fn>
    void forEachInSubtree(Fn&& fn) {
        fn(*this);
        for (std::size_t i = 0; i < children_.size(); ++i) children_[i]->forEachInSubtree(fn);
    }

    // Local values.
    Vec3 localPosition() const { return localPosition_; }
    Quat localRotation() const { return localRotation_; }
    Vec3 localScale() const { return localScale_; }
    Vec3 localEulerAngles() const;
    void setLocalPosition(Vec3 p) {
        localPosition_ = p;
        touch();
    }
    void setLocalRotation(Quat q);
    void setLocalScale(Vec3 s) {
        localScale_ = s;
        touch();
    }
    void setLocalEulerAngles(Vec3 degrees);

    // Change stamps, for caches of world values (the physics world's dirty tracking). Every
    // change of a transform's local values or parent takes the next value of one counter
    // shared by all transforms, so a world value derived when the counter stood at S still
    // holds while no transform up the chain has a stamp above S.
    std::uint64_t changeStamp() const { return changeStamp_; }
    // The counter itself: unchanged means no transform anywhere has changed.
    static std::uint64_t latestChange() { return latestChange_; }

    // World values.
    Vec3 position() const;
    Quat rotation() const;
    Vec3 eulerAngles() const;
    // Parent scales multiplied per axis; exact only without rotated non-uniform scales.
    Vec3 lossyScale() const;
    void setPosition(Vec3 p);
    void setRotation(Quat q);
    void setEulerAngles(Vec3 degrees);
    void setPositionAndRotation(Vec3 p, Quat q);

    Vec3 forward() const { return rotation() * kForward; }
    Vec3 up() const { return rotation() * kUp; }
    Vec3 right() const { return rotation() * kRight; }

    Mat4 localToWorld() const;
    Vec3 transformPoint(Vec3 local) const;
    Vec3 inverseTransformPoint(Vec3 world) const;
    Vec3 transformDirection(Vec3 local) const { return rotation() * local; }
    Vec3 inverseTransformDirection(Vec3 world) const;

    // Turns about its own axes by Euler degrees (local space: multiplies on the right).
    void rotate(Vec3 eulerDegrees);
    // Turns about a world axis through its own position.
    void rotateAround(Vec3 worldAxis, float degrees);
    // Moves by `v` in its own space (rotation * v).
    void translate(Vec3 v);
    // Forward towards the point, up as close to `up` as possible.
    void lookAt(Vec3 worldPoint, Vec3 up = kUp);

private:
    friend class World;
    void touch() { changeStamp_ = ++latestChange_; }

    inline static std::uint64_t latestChange_ = 0;
    std::uint64_t changeStamp_ = 0;
    GameObject* object_;
    Transform* parent_ = nullptr;
    std::vector<Transform*> children_;
    Vec3 localPosition_{0.f};
    Quat localRotation_{1.f, 0.f, 0.f, 0.f};
    Vec3 localScale_{1.f};
};

}  // namespace tl
