#pragma once
// Easing curves: progress 0..1 in, eased progress out.
namespace tl {

using Ease = float (*)(float);

inline float easeLinear(float t) {
    return t;
}
inline float easeOutQuad(float t) {
    return t * (2.f - t);
}
inline float easeInQuad(float t) {
    return t * t;
}
inline float easeInOutQuad(float t) {
    return t < 0.5f ? 2.f * t * t : -1.f + (4.f - 2.f * t) * t;
}

}  // namespace tl
