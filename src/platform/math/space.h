#pragma once
// The engine's space: left-handed, Y up, +Z forward, +X right. A positive angle about an
// axis turns clockwise when looking along that axis. Euler angles are degrees applied as
// z, then x, then y about the parent's fixed axes: q = qy * qx * qz.
//
// GLM is right-handed in its helpers, but a rotation quaternion is handedness-free: the
// same q maps the same basis vectors. Only the sign convention of angles differs, and our
// convention (clockwise looking along the axis in a left-handed frame) equals GLM's
// counter-clockwise rotation in a right-handed frame, so glm::angleAxis serves directly.
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace tl {

using Vec2 = glm::vec2;
using Vec3 = glm::vec3;
using Vec4 = glm::vec4;
using Quat = glm::quat;
using Mat4 = glm::mat4;

inline constexpr Vec3 kForward{0.f, 0.f, 1.f};
inline constexpr Vec3 kUp{0.f, 1.f, 0.f};
inline constexpr Vec3 kRight{1.f, 0.f, 0.f};

// Two vectors are equal when their squared distance is below this.
inline constexpr float kVectorEqualitySq = 9.99999944e-11f;

inline bool approxEqual(Vec3 a, Vec3 b) {
    Vec3 d = a - b;
    return glm::dot(d, d) < kVectorEqualitySq;
}

Quat identityRotation();
Quat angleAxis(float degrees, Vec3 axis);
Quat fromEuler(Vec3 degrees);
// Each component in [0, 360).
Vec3 toEuler(Quat q);
// Forward along `direction`, up as close to `up` as possible. A zero direction gives identity.
Quat lookRotation(Vec3 direction, Vec3 up = kUp);
// Spherical interpolation the shortest way; t is clamped to [0, 1].
Quat slerpShortest(Quat a, Quat b, float t);
// The angle in degrees between two rotations.
float angleBetween(Quat a, Quat b);
// 0..360 wrapped into -180..180 the way joint limits read angles (above 180 minus 360).
float normalizedAngle(float degrees);
// Wraps into [0, 360).
float wrap360(float degrees);
// The shortest signed difference target - current, in (-180, 180].
float deltaAngle(float current, float target);

}  // namespace tl
