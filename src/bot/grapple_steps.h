#pragma once
// Steps for a slewing excavator with a trunk grapple: reach down to a trunk until the grapple
// takes it, and lift what it holds into a volume (a trailer's loading space). Both close one
// loop on where the grapple is: the slew brings its bearing about the body's pivot onto the
// target's, the stick its distance from the pivot, the boom its height.
#include <string>
#include <vector>

#include "bot/plan.h"
#include "platform/math/space.h"

namespace bot {

struct GrappleOrder {
    std::string body;  // the slewing upper body; the slew turns about its position
    std::string boom;  // the boom joint, watched to see it stop at its limit
    std::string jaw;   // the gripping part: a trigger volume; what it holds is its child
    std::string slewAxis = "ExcvatorBody";
    std::string boomAxis = "ExcvatorArm";
    std::string stickAxis = "ExcvatorForeArm";
    float slewRate = 30.f;        // degrees a second
    float stickSpeed = 1.2f;      // metres a second the stick moves the grapple out or in
    float tolerance = 0.25f;      // metres, across and along the reach
    float lowerWithin = 0.45f;    // reaching down: the boom goes down once this close over it
    float carryClearance = 0.5f;  // carrying: slew only once this close below the target
};

// Which way each control is held this frame (+1 slews clockwise seen from above, swings the
// stick out, raises the boom; 0 lets go).
struct GrappleInputs {
    int slew = 0;
    int stick = 0;
    int boom = 0;
};

enum class GrappleMove {
    ReachDown,  // over the target first, then down onto it
    LiftOver,   // up to the target's height first (or the boom's limit), then over it
};

// One frame of bringing `at` (a point the grapple carries) to `target`, slewing about
// `pivot`. `boomStalled` says the boom has stopped at its upper limit, so a lift need not
// wait for the height. Lets go of a control early by what it moves in one frame.
GrappleInputs grappleInputs(tl::Vec3 pivot, tl::Vec3 at, tl::Vec3 target, GrappleMove move,
                            bool boomStalled, const GrappleOrder& order);

// Reaches the grapple down to the nearest of `trunks` (paths; the ones gone from there are
// taken already) until the grapple holds a trunk.
Step gripTrunk(GrappleOrder order, std::vector<std::string> trunks, double timeout);

// Lifts what the grapple holds over `volume` (the path of an object with a box trigger) and
// into it, until the grapple holds nothing.
Step liftInto(GrappleOrder order, std::string volume, double timeout);

}  // namespace bot
