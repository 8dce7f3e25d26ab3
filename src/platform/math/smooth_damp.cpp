#include "platform/math/smooth_damp.h"

#include <algorithm>

#include "platform/math/space.h"

namespace tl {

float smoothDamp(float current, float target, float& velocity, float smoothTime, float step) {
    if (step <= 0.f) return current;
    smoothTime = std::max(0.0001f, smoothTime);
    const float omega = 2.f / smoothTime;
    const float x = omega * step;
    // A close fit of exp(-x) that stays stable for large steps.
    const float e = 1.f / (1.f + x + 0.48f * x * x + 0.235f * x * x * x);
    const float change = current - target;
    const float temp = (velocity + omega * change) * step;
    velocity = (velocity - omega * temp) * e;
    float out = target + (change + temp) * e;
    // Arriving past the target would overshoot: stop exactly on it.
    if ((target - current > 0.f) == (out > target)) {
        out = target;
        velocity = (out - target) / step;
    }
    return out;
}

float smoothDampAngle(float current, float target, float& velocity, float smoothTime, float step) {
    return smoothDamp(current, current + deltaAngle(current, target), velocity, smoothTime, step);
}

}  // namespace tl
