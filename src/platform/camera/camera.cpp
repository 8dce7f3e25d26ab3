#include "platform/camera/camera.h"

#include <algorithm>
#include <cmath>
#include <vector>


#include "platform/app/statics.h"
#include "platform/scene/game_object.h"
#include "platform/scene/type_builder.h"

namespace tl {

namespace {

std::vector<Camera*>& running() {
    static std::vector<Camera*> cameras;
    return cameras;
}
std::uint64_t g_enableCount = 0;

const StaticReset kReset([] {
    running().clear();
    g_enableCount = 0;
});

}  // namespace

void Camera::describe(ComponentType& type) {
    TypeBuilder<Camera>(type)
        .field("fieldOfView", &Camera::fieldOfView)
        .field("nearClip", &Camera::nearClip)
        .field("farClip", &Camera::farClip)
        .field("depth", &Camera::depth);
}

Camera::~Camera() {
    auto& list = running();
    list.erase(std::remove(list.begin(), list.end(), this), list.end());
}

void Camera::OnEnable() {
    enabledAt_ = ++g_enableCount;
    running().push_back(this);
}

void Camera::OnDisable() {
    auto& list = running();
    list.erase(std::remove(list.begin(), list.end(), this), list.end());
}

Camera* Camera::main() {
    Camera* best = nullptr;
    for (Camera* c : running())
        if (!best || c->depth > best->depth ||
            (c->depth == best->depth && c->enabledAt_ > best->enabledAt_))
            best = c;
    return best;
}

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
    float x = (p.x / kReferenceWidth) * 2.f - 1.f;
    float y = 1.f - (p.y / kReferenceHeight) * 2.f;
    Vec3 local(x * w, y * h, 1.f);
    return Ray{t.position(), glm::normalize(t.rotation() * local)};
}

Vec3 Camera::worldToScreenPoint(Vec3 worldPoint) const {
    const Transform& t = transform();
    Vec3 local = glm::inverse(t.rotation()) * (worldPoint - t.position());
    float h = halfHeightAtUnitDistance();
    float w = h * (kReferenceWidth / kReferenceHeight);
    if (std::abs(local.z) < 1e-6f) return {0.f, 0.f, local.z};
    float x = local.x / (local.z * w);
    float y = local.y / (local.z * h);
    return {(x + 1.f) * 0.5f * kReferenceWidth, (1.f - y) * 0.5f * kReferenceHeight, local.z};
}

float Camera::usableNearClip() const {
    return std::isfinite(nearClip) && nearClip > 0.f ? nearClip : 0.3f;
}

float Camera::usableFarClip() const {
    float nearZ = usableNearClip();
    return std::isfinite(farClip) && farClip > nearZ * 1.001f ? farClip : nearZ * 1000.f;
}

}  // namespace tl
