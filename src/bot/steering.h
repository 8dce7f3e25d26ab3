#pragma once
// The bot's closed-loop control laws: pure functions from what a player sees (positions,
// headings, angles) to what a player does (axis values, which button to hold). They know
// nothing of scenes, so they are tested on their own.
#include "platform/math/space.h"

namespace bot {

// The signed angle (degrees, -180..180) to turn a heading `forward` by to face from `from`
// towards `to`, both seen from above: positive is clockwise (a right turn). 0 when the two
// points coincide.
float headingError(tl::Vec3 forward, tl::Vec3 from, tl::Vec3 to);
// Horizontal distance.
float groundDistance(tl::Vec3 a, tl::Vec3 b);
// An angle wrapped into -180..180.
float wrapDegrees(float degrees);

// What a driver sets on the steering and gas/brake axes.
struct DriveInputs {
    float steer = 0.f;  // -1 left .. 1 right
    float pedal = 0.f;  // gas above 0, brake below
};

struct DriveTuning {
    bool tracked = false;        // turns on the spot
    float tolerance = 1.f;       // metres
    float maxSpeed = 4.f;        // m/s the bot drives at most
    float comfortBrake = 1.5f;   // m/s² the approach plans to stop with
    float spotTurnAbove = 25.f;  // tracked: heading errors above this turn on the spot
    float fullSteerAt = 25.f;    // heading error that takes full steer
};

// One frame of driving towards `distance` metres away at `headingError` degrees off the
// nose, at `speed` m/s forward. Wheeled machines steer in proportion and back out of a
// target too close behind them; tracked ones turn on the spot first when far off. The
// pedal keeps the speed under what still stops at the target; brake is only pressed while
// rolling forward, since brake at a standstill reverses.
DriveInputs driveInputs(float distance, float headingError, float speed, const DriveTuning& t);

// The worker: full turns and full steps only (any value past 0 counts).
struct WalkInputs {
    float turn = 0.f;  // Horizontal
    float walk = 0.f;  // Vertical
};
// Turns while more than `turnDeadband` off, walks while facing within `walkCone` and farther
// than `tolerance`.
WalkInputs walkInputs(float distance, float headingError, float tolerance, float turnDeadband = 2.f,
                      float walkCone = 12.f);

// Where to head for on the way from `from` to `to` so as to pass a round obstacle at
// `centre` at `clearance` radius: `to` itself when the straight line keeps clear, else the
// point beside the obstacle on the side of the shorter way round.
tl::Vec3 detourPoint(tl::Vec3 from, tl::Vec3 to, tl::Vec3 centre, float clearance);

// Which way to hold a joint control (+1 raises the angle, -1 lowers it, 0 lets go) to bring
// `angle` to `target` (degrees, wrapped). `lead` is how far the joint keeps turning after a
// release (the frames the input takes to reach it), so it is let go that much early.
int jointDirection(float angle, float target, float tolerance, float lead);

// A crane lever's value: full one way, full the other, or the neutral 0.5. `error` is the
// target less the current value of what the lever moves, `raisesWithHigh` whether a lever
// above neutral makes that value grow.
float leverValue(float error, float tolerance, bool raisesWithHigh);

}  // namespace bot
