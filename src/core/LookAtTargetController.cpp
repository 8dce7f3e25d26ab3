/*
 * Works out the rotation that faces the target on every late update, then either takes it at once
 * or turns part of the way.
 */
#include "core/LookAtTargetController.h"

#include "platform/engine.h"
#include "platform/math/space.h"
#include "platform/scene/transform.h"
#include "platform/scene/type_builder.h"
#include "platform/time/clock.h"

namespace game {

void LookAtTargetController::describe(tl::ComponentType& type) {
    tl::TypeBuilder<LookAtTargetController>(type)
        .field("Target", &LookAtTargetController::Target)
        .field("smooth", &LookAtTargetController::smooth)
        .field("damping", &LookAtTargetController::damping);
}

void LookAtTargetController::LateUpdate() {
    if (!Target) return;
    tl::Transform& self = transform();
    tl::Vec3 direction = Target->position() - self.position();
    // When both positions all but coincide there is no direction to look along, so the current
    // rotation stays.
    if (glm::dot(direction, direction) < tl::kVectorEqualitySq) return;
    tl::Quat look = tl::lookRotation(direction);
    if (smooth) {
        // At 60 frames a second and a damping of 6, t is about 0.1: each frame covers a tenth of
        // the remaining turn.
        float t = static_cast<float>(tl::engine().clock().deltaTime()) * damping;
        self.setRotation(tl::slerpShortest(self.rotation(), look, t));
    } else {
        self.setRotation(look);
    }
}

}  // namespace game
