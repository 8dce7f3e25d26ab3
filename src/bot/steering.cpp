#include "bot/steering.h"

#include <algorithm>
#include <cmath>

namespace bot {

namespace {
constexpr float kDegrees = 57.29577951308232f;
}

float wrapDegrees(float degrees) {
    float d = std::fmod(degrees + 180.f, 360.f);
    if (d < 0.f) d += 360.f;
    return d - 180.f;
}

float groundDistance(tl::Vec3 a, tl::Vec3 b) {
    return std::hypot(b.x - a.x, b.z - a.z);
}

float headingError(tl::Vec3 forward, tl::Vec3 from, tl::Vec3 to) {
    const float dx = to.x - from.x, dz = to.z - from.z;
    if (dx * dx + dz * dz < 1e-8f) return 0.f;
    // Clockwise from above is from +z towards +x.
    const float cross = forward.z * dx - forward.x * dz;
    const float dot = forward.x * dx + forward.z * dz;
    return std::atan2(cross, dot) * kDegrees;
}

DriveInputs driveInputs(float distance, float error, float speed, const DriveTuning& t) {
    DriveInputs in;
    if (distance <= t.tolerance) {
        // Arrived: stop without reversing.
        in.pedal = speed > 0.2f ? -1.f : 0.f;
        return in;
    }
    const float off = std::abs(error);
    in.steer = std::clamp(error / t.fullSteerAt, -1.f, 1.f);
    // Speed that still stops at the target with comfortable braking.
    float wanted = std::min(t.maxSpeed, std::sqrt(2.f * t.comfortBrake * (distance - t.tolerance)));
    if (t.tracked) {
        if (off > t.spotTurnAbove) {
            in.steer = error > 0.f ? 1.f : -1.f;
            wanted = 0.f;
        }
    } else if (off > 100.f && distance < 12.f) {
        // Behind and within the turning circle: back out with opposite lock.
        in.steer = error > 0.f ? -1.f : 1.f;
        in.pedal = speed > 0.2f ? -1.f : -0.6f;
        return in;
    } else {
        // Slow down in proportion to how far off the nose the target is.
        wanted *= std::max(0.25f, std::cos(std::min(off, 80.f) / kDegrees));
    }
    if (speed < wanted)
        in.pedal = std::clamp(0.3f + (wanted - speed), 0.f, 1.f);
    else if (speed > wanted + 0.3f && speed > 0.2f)
        in.pedal = -std::clamp(speed - wanted, 0.f, 1.f);
    return in;
}

WalkInputs walkInputs(float distance, float error, float tolerance, float turnDeadband,
                      float walkCone) {
    WalkInputs in;
    if (distance <= tolerance) return in;
    if (std::abs(error) > turnDeadband) in.turn = error > 0.f ? 1.f : -1.f;
    if (std::abs(error) <= walkCone) in.walk = 1.f;
    return in;
}

tl::Vec3 detourPoint(tl::Vec3 from, tl::Vec3 to, tl::Vec3 centre, float clearance) {
    const float dx = to.x - from.x, dz = to.z - from.z;
    const float length2 = dx * dx + dz * dz;
    if (length2 < 1e-8f) return to;
    // The closest point of the segment to the centre.
    const float s =
        std::clamp(((centre.x - from.x) * dx + (centre.z - from.z) * dz) / length2, 0.f, 1.f);
    const float px = from.x + s * dx - centre.x, pz = from.z + s * dz - centre.z;
    const float gap = std::hypot(px, pz);
    if (gap >= clearance) return to;
    // Beside the obstacle, square to the way, on the side the line passes (or the left).
    const float length = std::sqrt(length2);
    float sx = -dz / length, sz = dx / length;
    if (px * sx + pz * sz < 0.f) sx = -sx, sz = -sz;
    // A little beyond the clearance, so the detour point itself is not on the circle.
    const float r = clearance * 1.2f;
    return {centre.x + sx * r, from.y, centre.z + sz * r};
}

int jointDirection(float angle, float target, float tolerance, float lead) {
    const float error = wrapDegrees(target - angle);
    // Let go `lead` early so the joint comes to rest near the target, not at the tolerance's
    // edge; never later than the tolerance.
    if (std::abs(error) <= std::clamp(lead, 0.25f * tolerance, tolerance)) return 0;
    return error > 0.f ? 1 : -1;
}

float leverValue(float error, float tolerance, bool raisesWithHigh) {
    if (std::abs(error) <= tolerance) return 0.5f;
    const bool high = (error > 0.f) == raisesWithHigh;
    return high ? 1.f : 0.f;
}

}  // namespace bot
