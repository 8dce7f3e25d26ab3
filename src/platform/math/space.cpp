#include "platform/math/space.h"

#include <algorithm>
#include <cmath>

namespace tl {

Quat identityRotation() {
    return Quat(1.f, 0.f, 0.f, 0.f);
}

Quat angleAxis(float degrees, Vec3 axis) {
    return glm::angleAxis(glm::radians(degrees), glm::normalize(axis));
}

Quat fromEuler(Vec3 d) {
    return angleAxis(d.y, kUp) * angleAxis(d.x, kRight) * angleAxis(d.z, kForward);
}

float wrap360(float degrees) {
    float r = std::fmod(degrees, 360.f);
    if (r < 0.f) r += 360.f;
    // fmod can hand back 360 after the addition for tiny negative inputs.
    if (r >= 360.f) r -= 360.f;
    return r;
}

Vec3 toEuler(Quat q) {
    // q = qy * qx * qz gives the matrix R = Ry * Rx * Rz; read the angles back from it.
    q = glm::normalize(q);
    glm::mat3 m = glm::mat3_cast(q);  // column-major: m[col][row]
    float sinX = -m[2][1];            // R(1,2) = -sin x
    sinX = std::clamp(sinX, -1.f, 1.f);
    float x = std::asin(sinX);
    float y, z;
    if (std::abs(sinX) < 0.9999995f) {
        y = std::atan2(m[2][0], m[2][2]);  // R(0,2), R(2,2)
        z = std::atan2(m[0][1], m[1][1]);  // R(1,0), R(1,1)
    } else {
        // Gimbal lock: only y - z (or y + z) is defined; put it all into y.
        z = 0.f;
        y = std::atan2(-m[0][2], m[0][0]);
    }
    return {wrap360(glm::degrees(x)), wrap360(glm::degrees(y)), wrap360(glm::degrees(z))};
}

Quat lookRotation(Vec3 direction, Vec3 up) {
    float len = glm::length(direction);
    if (len < 1e-6f) return identityRotation();
    Vec3 f = direction / len;
    Vec3 r = glm::cross(up, f);
    if (glm::dot(r, r) < 1e-10f) {
        // Looking straight along `up`: any right vector perpendicular to it will do.
        r = glm::cross(std::abs(f.z) < 0.9f ? kForward : kRight, f);
    }
    r = glm::normalize(r);
    Vec3 u = glm::cross(f, r);
    glm::mat3 m(r, u, f);  // columns: right, up, forward
    return glm::normalize(glm::quat_cast(m));
}

Quat slerpShortest(Quat a, Quat b, float t) {
    t = std::clamp(t, 0.f, 1.f);
    if (glm::dot(a, b) < 0.f) b = -b;
    return glm::normalize(glm::slerp(a, b, t));
}

float angleBetween(Quat a, Quat b) {
    float d = std::min(std::abs(glm::dot(glm::normalize(a), glm::normalize(b))), 1.f);
    return glm::degrees(2.f * std::acos(d));
}

float normalizedAngle(float degrees) {
    float a = wrap360(degrees);
    return a > 180.f ? a - 360.f : a;
}

float deltaAngle(float current, float target) {
    float d = wrap360(target - current);
    return d > 180.f ? d - 360.f : d;
}

}  // namespace tl
