/*
 * Derives world poses by recursing up the parent chain, and turns world values back into local
 * ones when they are set. Only local values are stored, so moving a parent moves its descendants
 * without touching them. Setters therefore end in touch(), which stamps this transform alone; a
 * cache has to look at the stamps of the ancestors too. Parent pointers and child lists mirror
 * each other and are changed together in setParent.
 */
#include "platform/scene/transform.h"

#include <algorithm>

#include <glm/gtc/matrix_transform.hpp>

#include "platform/scene/game_object.h"

namespace tl {

// Takes one name per turn: "Arm/Hand" looks for "Arm" among the children, then "Hand" among its
// children. The first child with a matching name is followed without backtracking, so a later
// sibling of the same name is not tried.
Transform* Transform::find(std::string_view path) const {
    const Transform* at = this;
    while (!path.empty()) {
        std::size_t slash = path.find('/');
        std::string_view name = path.substr(0, slash);
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
        const Transform* next = nullptr;
        for (Transform* c : at->children_) {
            if (c->gameObject().name() == name) {
                next = c;
                break;
            }
        }
        if (!next) return nullptr;
        at = next;
    }
    // An empty path never leaves the start and yields nullptr, not this transform.
    return at == this ? nullptr : const_cast<Transform*>(at);
}

bool Transform::isChildOf(const Transform& ancestor) const {
    // Starts at the parent, so a transform is not a child of itself; setParent tests that case
    // separately.
    for (const Transform* p = parent_; p; p = p->parent_)
        if (p == &ancestor) return true;
    return false;
}

void Transform::setParent(Transform* parent, bool keepWorld) {
    if (parent == parent_) return;
    // Refuse cycles: an object cannot become its own descendant.
    if (parent && (parent == this || parent->isChildOf(*this))) return;
    // Read before the links change, since these values are derived through the old parent.
    Vec3 worldPos = position();
    Quat worldRot = rotation();
    Vec3 worldScale = lossyScale();
    if (parent_) {
        auto& siblings = parent_->children_;
        siblings.erase(std::remove(siblings.begin(), siblings.end(), this), siblings.end());
    }
    parent_ = parent;
    if (parent_) parent_->children_.push_back(this);
    touch();
    if (keepWorld) {
        setPositionAndRotation(worldPos, worldRot);
        Vec3 ps = parent_ ? parent_->lossyScale() : Vec3(1.f);
        // Divides the parent's scale out per axis: world scale 6 under a parent of 2 becomes local
        // 3. On an axis where the parent is 0 the world value is stored as it is, avoiding a
        // division by zero.
        localScale_ = Vec3(ps.x != 0.f ? worldScale.x / ps.x : worldScale.x,
                           ps.y != 0.f ? worldScale.y / ps.y : worldScale.y,
                           ps.z != 0.f ? worldScale.z / ps.z : worldScale.z);
    }
    // Called last, so the owner sees the finished hierarchy and pose.
    object_->onParentChanged();
}

Vec3 Transform::localEulerAngles() const {
    return toEuler(localRotation_);
}

void Transform::setLocalRotation(Quat q) {
    localRotation_ = glm::normalize(q);
    touch();
}

void Transform::setLocalEulerAngles(Vec3 degrees) {
    localRotation_ = fromEuler(degrees);
    touch();
}

Vec3 Transform::position() const {
    return parent_ ? parent_->transformPoint(localPosition_) : localPosition_;
}

Quat Transform::rotation() const {
    return parent_ ? glm::normalize(parent_->rotation() * localRotation_) : localRotation_;
}

Vec3 Transform::eulerAngles() const {
    return toEuler(rotation());
}

Vec3 Transform::lossyScale() const {
    return parent_ ? parent_->lossyScale() * localScale_ : localScale_;
}

void Transform::setPosition(Vec3 p) {
    // Parent space is where the local position lives, so the parent's inverse is applied, not this
    // transform's own.
    localPosition_ = parent_ ? parent_->inverseTransformPoint(p) : p;
    touch();
}

void Transform::setRotation(Quat q) {
    q = glm::normalize(q);
    // World rotation is parent * local, hence local = inverse(parent) * world.
    localRotation_ = parent_ ? glm::normalize(glm::inverse(parent_->rotation()) * q) : q;
    touch();
}

void Transform::setEulerAngles(Vec3 degrees) {
    setRotation(fromEuler(degrees));
}

void Transform::setPositionAndRotation(Vec3 p, Quat q) {
    setPosition(p);
    setRotation(q);
}

Mat4 Transform::localToWorld() const {
    // Read right to left: scale, then rotate, then translate. transformPoint applies the same
    // order without building matrices.
    Mat4 local = glm::translate(Mat4(1.f), localPosition_) * glm::mat4_cast(localRotation_) *
                 glm::scale(Mat4(1.f), localScale_);
    return parent_ ? parent_->localToWorld() * local : local;
}

Vec3 Transform::transformPoint(Vec3 local) const {
    // With position (5,0,0), scale 2 and no rotation, local (1,0,0) becomes (7,0,0) in the
    // parent's space.
    Vec3 p = localPosition_ + localRotation_ * (localScale_ * local);
    return parent_ ? parent_->transformPoint(p) : p;
}

Vec3 Transform::inverseTransformPoint(Vec3 world) const {
    // Undoes the outermost ancestor first, then this transform's steps in reverse: (7-5)/2 gives
    // back 1. An axis scaled to 0 cannot be inverted and returns 0.
    Vec3 inParent = parent_ ? parent_->inverseTransformPoint(world) : world;
    Vec3 unrotated = glm::inverse(localRotation_) * (inParent - localPosition_);
    return Vec3(localScale_.x != 0.f ? unrotated.x / localScale_.x : 0.f,
                localScale_.y != 0.f ? unrotated.y / localScale_.y : 0.f,
                localScale_.z != 0.f ? unrotated.z / localScale_.z : 0.f);
}

Vec3 Transform::inverseTransformDirection(Vec3 world) const {
    return glm::inverse(rotation()) * world;
}

void Transform::rotate(Vec3 eulerDegrees) {
    setLocalRotation(localRotation_ * fromEuler(eulerDegrees));
}

void Transform::rotateAround(Vec3 worldAxis, float degrees) {
    // Multiplying on the left turns about a world axis, whereas rotate() multiplies on the right.
    setRotation(angleAxis(degrees, worldAxis) * rotation());
}

void Transform::translate(Vec3 v) {
    // Only the rotation is applied to `v`, so its length counts in world units whatever the scale.
    setPosition(position() + rotation() * v);
}

void Transform::lookAt(Vec3 worldPoint, Vec3 up) {
    Vec3 dir = worldPoint - position();
    // A point practically at this position gives no direction, so the rotation is kept.
    if (glm::dot(dir, dir) < kVectorEqualitySq) return;
    setRotation(lookRotation(dir, up));
}

}  // namespace tl
