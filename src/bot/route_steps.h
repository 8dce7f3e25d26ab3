#pragma once
// Steps for a delivery: driving a checkpoint route through the gates the level shows, one
// after the other, without stopping at them.
#include <string>
#include <vector>

#include "bot/behaviours.h"
#include "bot/plan.h"

namespace bot {

// The checkpoint a driver heads for: the first of `checkpoints` that shows (active in the
// hierarchy), or an empty path once none does.
std::string shownCheckpoint(BotView& view, const std::vector<std::string>& checkpoints);

// Drives the machine (forwards, its root steered) at each checkpoint as it shows, keeping the
// speed up through it: the
// pedal plans to stop `runOn` metres past the gate, so it rolls on into the next leg. Done
// once each checkpoint has been seen to show and then go (the route is driven); the pedal is
// let go then, the machine still rolling. While none shows before that, it lets go and waits.
Step driveRoute(DriveOrder order, std::vector<std::string> checkpoints, float runOn,
                double timeout);

}  // namespace bot
