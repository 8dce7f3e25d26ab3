/*
 * Converts between reference-screen points and world space, using the object's transform and a
 * lens cleaned of unusable values. Both conversions share the same half-height at unit distance,
 * so they undo each other for points in front of the camera. Enabling and disabling add the camera
 * to and remove it from the engine's registry, which picks the main one.
 */
#include "platform/camera/camera.h"

#include <algorithm>
#include <cmath>

#include "platform/camera/camera_registry.h"
#include "platform/engine_services.h"
#include "platform/scene/game_object.h"
#include "platform/scene/type_builder.h"

namespace tl {

void Camera::describe(ComponentType& type) {
    TypeBuilder<Camera>(type)
        .field("fieldOfView", &Camera::fieldOfView)
        .field("nearClip", &Camera::nearClip)
        .field("farClip", &Camera::farClip)
        .field("depth", &Camera::depth);
}

// The registry holds a plain pointer, so the camera must leave it before it dies. During shutdown
// the engine may already be gone, hence the check.
Camera::~Camera() {
    if (EngineServices::exists()) engine().cameras().switchedOff(*this);
}

void Camera::OnEnable() {
    engine().cameras().switchedOn(*this);
}

void Camera::OnDisable() {
    engine().cameras().switchedOff(*this);
}

Camera* Camera::main() {
    return engine().cameras().main();
}

// The clamp keeps the half angle below 90 degrees, where the tangent has no finite value.
float Camera::usableFieldOfView() const {
    return std::isfinite(fieldOfView) ? std::clamp(fieldOfView, 1.f, 179.f) : 60.f;
}

float Camera::halfHeightAtUnitDistance() const {
    return std::tan(glm::radians(usableFieldOfView()) * 0.5f);
}

Ray Camera::screenPointToRay(Vec2 p) const {
    const Transform& t = transform();
    float h = halfHeightAtUnitDistance();
    float w = h * (kReferenceWidth / kReferenceHeight);
    // Maps the screen to -1..1 with Y turned upwards: (640, 360) gives (0, 0), straight ahead, and
    // the top-right corner (1280, 0) gives (1, 1).
    float x = (p.x / kReferenceWidth) * 2.f - 1.f;
    float y = 1.f - (p.y / kReferenceHeight) * 2.f;
    Vec3 local(x * w, y * h, 1.f);
    return Ray{t.position(), glm::normalize(t.rotation() * local)};
}

// Behind the camera the division by a negative z mirrors x and y, so a caller must check z before
// using the point.
Vec3 Camera::worldToScreenPoint(Vec3 worldPoint) const {
    const Transform& t = transform();
    Vec3 local = glm::inverse(t.rotation()) * (worldPoint - t.position());
    float h = halfHeightAtUnitDistance();
    float w = h * (kReferenceWidth / kReferenceHeight);
    // A point level with the camera has no projection; returning zeros avoids dividing by almost
    // nothing.
    if (std::abs(local.z) < 1e-6f) return {0.f, 0.f, local.z};
    float x = local.x / (local.z * w);
    float y = local.y / (local.z * h);
    return {(x + 1.f) * 0.5f * kReferenceWidth, (1.f - y) * 0.5f * kReferenceHeight, local.z};
}

float Camera::usableNearClip() const {
    return std::isfinite(nearClip) && nearClip > 0.f ? nearClip : 0.3f;
}

// Measured against the usable near distance, not the raw field: with near at 0.3, a far value of
// 0.3 is replaced by 300.
float Camera::usableFarClip() const {
    float nearZ = usableNearClip();
    return std::isfinite(farClip) && farClip > nearZ * 1.001f ? farClip : nearZ * 1000.f;
}

}  // namespace tl
