#pragma once
// Steps for a machine that carries pieces on its forks: drive to a point given in another
// object's own frame (a rack's, a building's), so the point turns and moves with it; pass a
// point on the way without stopping; run the forks in under a piece until it rides on them;
// and run a carried piece into its place until the place takes it.
#include <string>

#include "bot/behaviours.h"

namespace bot {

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

// Drives the order's tool (the forks) into the piece at `piece`, as it lies when the step
// starts, until the object at `carried` (the piece under the forks' path) shows.
Step forkUnder(DriveOrder order, std::string piece, std::string carried, double timeout);

// Drives the carried piece (the order's tool) into the object at `place` until the piece
// goes, which is how a place takes it.
Step setInPlace(DriveOrder order, std::string place, double timeout);

}  // namespace bot
