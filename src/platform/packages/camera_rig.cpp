/*
 * Moves the object to the target's position plus the turned offset, then aims it if asked.
 * OnEnable makes the next placement a jump, so a rig switched on does not glide in from its old
 * spot.
 */
#include "platform/packages/camera_rig.h"

#include <cmath>

#include "platform/engine_services.h"
#include "platform/scene/game_object.h"
#include "platform/scene/type_builder.h"
#include "platform/time/clock.h"

namespace tl {

void CameraRig::describe(ComponentType& type) {
    TypeBuilder<CameraRig>(type)
        .field("target", &CameraRig::target)
        .field("offset", &CameraRig::offset)
        .field("lookAtTarget", &CameraRig::lookAtTarget)
        .field("lookOffset", &CameraRig::lookOffset)
        .field("smoothTime", &CameraRig::smoothTime);
}

void CameraRig::OnEnable() {
    snap_ = true;
}

void CameraRig::LateUpdate() {
    if (!target) return;
    Transform& t = transform();
    Vec3 desired = target->position() + target->rotation() * offset;
    float dt = static_cast<float>(engine().clock().deltaTime());
    // The negated comparison also catches NaN.
    if (snap_ || !(smoothTime > 0.f) || !std::isfinite(smoothTime)) {
        t.setPosition(desired);
    } else {
        // Frame-rate independent easing towards the desired spot.
        float keep = std::exp(-dt / smoothTime);
        // keep is the share of the gap left: 0.5 seconds at smoothTime 0.5 leaves exp(-1), about
        // 37%.
        t.setPosition(glm::mix(desired, t.position(), keep));
    }
    snap_ = false;
    if (lookAtTarget) t.lookAt(target->position() + lookOffset);
}

}  // namespace tl
