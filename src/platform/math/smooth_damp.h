#pragma once
// Smooth-damp: a critically damped spring towards a target, with a rate state the caller
// keeps between frames. No speed limit; it never overshoots the target.
namespace tl {

// Moves `current` towards `target` over about `smoothTime` seconds; `velocity` is the rate
// state (units per second). A step of 0 leaves everything as it is.
float smoothDamp(float current, float target, float& velocity, float smoothTime, float step);

// The same for angles in degrees, taking the shortest way round.
float smoothDampAngle(float current, float target, float& velocity, float smoothTime, float step);

}  // namespace tl
