/*
 * Places a camera late in each frame, in one of two modes chosen by `Switch`: 0 follows `target`
 * from behind, and n moves to entry n - 1 of `cameraSwitchView`. Following damps the yaw, fixes
 * the pitch at `Angle`, then backs off from a pivot above the target as far as `AdjustLineOfSight`
 * allows. `describeRig` registers the same fields and operation for both camera types.
 */
#include "core/FollowCameraRig.h"

#include <algorithm>

#include "core/FollowCamera.h"
#include "core/FollowCameraScript.h"
#include "platform/engine.h"
#include "platform/math/smooth_damp.h"
#include "platform/physics/physics_world.h"
#include "platform/scene/transform.h"
#include "platform/scene/type_builder.h"
#include "platform/time/clock.h"

namespace game {

void FollowCameraRig::CameraSwitch() {
    ++Switch;
    // With two views the order is 0, 1, 2, 0; with none it stays at 0.
    if (Switch > static_cast<std::int32_t>(cameraSwitchView.size())) Switch = 0;
}

float FollowCameraRig::AdjustLineOfSight(tl::Vec3 pivot, tl::Vec3 direction) {
    // An empty mask turns the obstacle test off.
    if (lineOfSightMask == 0) return distance;
    tl::RaycastHit hit;
    // The ray runs from the pivot out to the camera, so an obstacle in between pulls the camera in
    // to the point that was hit.
    if (tl::raycast(pivot, direction, hit, distance, static_cast<std::uint32_t>(lineOfSightMask)))
        return hit.distance;
    return distance;
}

void FollowCameraRig::LateUpdate() {
    const float dt = static_cast<float>(tl::engine().clock().deltaTime());
    tl::Transform& self = transform();
    if (Switch != 0) {
        const auto index = static_cast<std::size_t>(Switch - 1);
        // An index out of range or an empty entry leaves the camera where it was.
        if (Switch < 0 || index >= cameraSwitchView.size() || !cameraSwitchView[index]) return;
        tl::Transform& view = *cameraSwitchView[index];
        self.setPosition(view.position());
        // Normalised linear blend: the position jumps, the rotation eases in. (glm::mix of
        // two quaternions is spherical, so the sum is written out.)
        tl::Quat from = self.rotation();
        tl::Quat to = view.rotation();
        // A quaternion and its negative are the same rotation; flipping one makes the blend take
        // the shorter way round.
        if (glm::dot(from, to) < 0.f) to = -to;
        // A frame of 0.02 s covers a tenth of what is left; from 0.2 s on, the clamp makes it
        // arrive at once without overshooting.
        float t = std::clamp(5.f * dt, 0.f, 1.f);
        self.setRotation(glm::normalize(from * (1.f - t) + to * t));
        return;
    }
    if (!target) return;
    // `yVelocity` carries the damping from frame to frame.
    float yaw =
        tl::smoothDampAngle(self.eulerAngles().y, target->eulerAngles().y, yVelocity, smooth, dt);
    // Set before `back` is worked out, because that direction is read from the new rotation.
    self.setRotation(tl::fromEuler({Angle, yaw, 0.f}));
    tl::Vec3 back = self.rotation() * tl::Vec3(0.f, 0.f, -1.f);
    tl::Vec3 pivot = target->position() + tl::Vec3(0.f, height, 0.f);
    float dist = AdjustLineOfSight(pivot, back);
    self.setPosition(pivot + back * dist);
}

}  // namespace game

namespace game {

// A template so that the members are registered against each concrete type; its body is here, so
// both users are too.
template <class T>
void FollowCameraRig::describeRig(tl::ComponentType& type) {
    tl::TypeBuilder<T>(type)
        .field("target", &T::target)
        .field("smooth", &T::smooth)
        .field("distance", &T::distance)
        .field("height", &T::height)
        .field("Angle", &T::Angle)
        .field("cameraSwitchView", &T::cameraSwitchView)
        .field("lineOfSightMask", &T::lineOfSightMask)
        .field("yVelocity", &T::yVelocity)
        .field("Switch", &T::Switch)
        .operation("CameraSwitch", &T::CameraSwitch);
}

void FollowCameraScript::describe(tl::ComponentType& type) {
    describeRig<FollowCameraScript>(type);
}

void FollowCamera::describe(tl::ComponentType& type) {
    describeRig<FollowCamera>(type);
}

}  // namespace game
