#pragma once
// Steps for a forklift: the forks to a height from the fork panel, and driving the forks
// (not the machine's middle) to a place, either until they are there or until the world
// shows that the load was taken (a marker shows, the machine is parked away, ...).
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

struct ForkDrive {
    std::string machine;
    // How far ahead of the machine's origin (along its nose) the point lies that must reach
    // the target: the middle of the forks for a load, 0 for the machine itself.
    float reach = 0.f;
    DriveTuning tuning;
    bool reverse = false;  // backs until the point (the forks, with a reach) is on the target
    std::string steerAxis = "Horizontal";
    std::string pedalAxis = "Vertical";
};
// Drives until the point is within the tolerance of the target and stopped.
Step driveForksTo(ForkDrive order, Target target, double timeout);
// Drives towards the target until `until` is seen; at the target it creeps on, since the
// load is taken (or the machine parked) as the forks push in.
Step driveForksUntil(ForkDrive order, Target target, Sight until, double timeout);
// Backs (or, with `reverse` false, drives) the machine `metres` straight along its nose
// from where it stands when the step starts, say to get the forks clear of a load.
Step moveStraight(ForkDrive order, float metres, double timeout);

}  // namespace bot
