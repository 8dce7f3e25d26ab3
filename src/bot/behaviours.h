#pragma once
// The steps plans are made of. Every one closes its loop on what it sees each frame, so a
// machine a little off where a level puts it still gets where it should.
#include <string>

#include "bot/plan.h"
#include "bot/steering.h"
#include "platform/math/space.h"

namespace bot {

// A place: an object's world position (plus an offset), or a fixed world point when `path`
// is empty.
struct Target {
    std::string path;
    tl::Vec3 point{0.f};  // the point, or the offset from the object
    static Target at(tl::Vec3 p) { return {{}, p}; }
    static Target object(std::string path, tl::Vec3 offset = tl::Vec3{0.f}) {
        return {std::move(path), offset};
    }
};

// One control of a panel or of the touch axes: an on-screen button (`button`, a path) held
// while in use, or `axis` put at `value` while in use.
struct Control {
    std::string button;
    std::string axis;
    float value = 1.f;
    static Control onScreen(std::string path) { return {std::move(path), {}, 1.f}; }
    static Control onAxis(std::string name, float value) { return {{}, std::move(name), value}; }
};

struct DriveOrder {
    std::string machine;  // the machine's root
    std::string tool;     // the part that must reach the target; empty: the machine
    DriveTuning tuning;
    std::string steerAxis = "Horizontal";
    std::string pedalAxis = "Vertical";
    bool reverse = false;  // backs onto the target, tail first
    // How far ahead of the tool (or of the machine's origin) along the nose the point lies
    // that must reach the target: the middle of a forklift's forks, say, which no object marks.
    float reach = 0.f;
};

Step clickButton(std::string path, double timeout = 5.0);
Step waitSeconds(double seconds);
// Done when the object exists and is active in the hierarchy (or, with `active` false, when
// it is there but inactive, or gone after a look of this step found it: a path that never
// resolves keeps the step waiting until its time-out).
Step waitUntilActive(std::string path, bool active, double timeout);

// Taps the target where the main camera shows it (once it is in front of the camera).
Step tapAt(Target target, double timeout = 5.0);

// Drives the machine until its tool is within the tolerance of the target (seen from above)
// and it has stopped.
Step driveTo(DriveOrder order, Target target, double timeout);

// Walks the worker to the target; with `avoid` set, round that object at `clearance`.
Step walkTo(std::string worker, Target target, float tolerance, double timeout,
            std::string avoid = {}, float clearance = 0.f);

// Holds `raise` or `lower` until the joint's normalised angle about `axis` (0 x, 1 y, 2 z)
// is within the tolerance of `target` degrees and the joint has come to rest. `rate` is the
// joint's speed (degrees a second), from which the bot lets go early by the frames an input
// takes to reach it.
struct JointOrder {
    std::string joint;
    int axis = 2;
    float target = 0.f;
    float tolerance = 1.5f;
    float rate = 25.f;
    Control raise, lower;
};
Step turnJoint(JointOrder order, double timeout);

// Holds `control` until the object at `watch` has come below (`below` true) or above the
// height `y`.
Step holdUntilHeight(std::string name, Control control, std::string watch, float y, bool below,
                     double timeout);

// A crane worked from its panel: its root (it slews about the root's position), its hook, the
// two levers and the release button. `carried` and `tolerance` are hookOver's: the load on the
// hook it swings (empty: the hook itself) and how near it must hang; the crane steps
// (crane_steps.h) take the load and the tolerance as their own arguments.
struct CraneOrder {
    std::string crane;
    std::string hook;
    std::string carried;
    std::string slewSlider;
    std::string trolleySlider;
    float tolerance = 0.4f;
    bool slewClockwiseWithHigh = false;  // the tower crane slews anticlockwise above 0.5
    bool extendWithHigh = true;
    std::string releaseButton;
};

// Runs the crane's two levers until the hook is over the target and `carried` hangs there
// within the tolerance, seen from above, and steady. The levers steer the hook, which stops
// where they stop; a load swinging under it comes to rest over it.
Step hookOver(CraneOrder order, Target target, double timeout);

}  // namespace bot
