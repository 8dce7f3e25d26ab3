#pragma once
// Steps for a forklift: the forks to a height from the fork panel, and driving the forks
// (not the machine's middle) to a place, either until they are there or until the world
// shows that the load was taken (a marker shows, the machine is parked away, ...). A drive
// names the forks by the order's `tool` (an object) or `reach` (a point ahead along the nose).
// And for a machine that carries pieces on its forks: drive to a point given in another
// object's own frame (a rack's, a building's), so the point turns and moves with it; pass a
// point on the way without stopping; run the forks in under a piece until it rides on them;
// and run a carried piece into its place until the place takes it.
#include <string>

#include "bot/behaviours.h"
#include "bot/plan.h"
#include "bot/steering.h"

namespace bot {

struct ForkOrder {
    std::string carriage;  // the fork carriage; its height is its local y on the mast
    Control up, down;
    float rate = 1.f;  // how fast the carriage moves, metres a second
    float tolerance = 0.03f;
};
// Holds up or down until the carriage's height is within the tolerance of `height`, letting
// go early by the frames a press takes to reach it; done once it has stopped there.
Step forksTo(ForkOrder order, float height, double timeout);

// Something the player sees happen: the object at `path` shows (`active`) or goes (hidden,
// or missing after a look of the step found it; a path never found does not count).
struct Sight {
    std::string path;
    bool active = true;
};

// Drives until the point is within the tolerance of the target and stopped.
Step driveForksTo(DriveOrder order, Target target, double timeout);
// Drives towards the target until `until` is seen; at the target it creeps on (with `creep`;
// without, it stops there and waits), since the load is taken (or the machine parked) as the
// forks push in.
Step driveForksUntil(DriveOrder order, Target target, Sight until, double timeout,
                     bool creep = true);
// Backs (or, with `reverse` false, drives) the machine `metres` straight along its nose
// from where it stands when the step starts, say to get the forks clear of a load.
Step moveStraight(DriveOrder order, float metres, double timeout);

// A point in an object's own frame: where `offset` lands as the object is placed and turned.
struct FrameTarget {
    std::string path;
    tl::Vec3 offset{0.f};
};

// Drives the machine's tool onto the point and stops there, as driveTo does.
Step driveToFrame(DriveOrder order, FrameTarget target, double timeout);

// Drives towards the point until the tool is within the order's tolerance of it, without
// stopping: a point to go round something by.
Step passBy(DriveOrder order, FrameTarget target, double timeout);

// Drives the order's tool (the forks) into the piece at `piece`, stopping there, until the
// object at `carried` (the piece under the forks' path) shows.
Step forkUnder(DriveOrder order, std::string piece, std::string carried, double timeout);

// Drives the carried piece (the order's tool) into the object at `place`, stopping there,
// until the piece goes, which is how a place takes it.
Step setInPlace(DriveOrder order, std::string place, double timeout);

}  // namespace bot
