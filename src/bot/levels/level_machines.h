#pragma once
// The machines of the levels as their plans work them: the tower crane from a level's crane
// panel, and the forklift from its fork panel with its two usual drives. Each is a prefab,
// so its parts sit at the same paths under its root in every level.
#include <string>

#include "bot/behaviours.h"
#include "bot/forklift_steps.h"

namespace bot::levels {

// The tower crane at `crane` worked from the crane panel at `panel`.
CraneOrder towerCrane(const std::string& crane, const std::string& panel);

struct LevelForklift {
    ForkOrder forks;   // the carriage, from the panel's up and down buttons
    DriveOrder ahead;  // the middle of the forks driven to a point, at a walking pace
    DriveOrder back;   // backing off, machine first
};
// The forklift at `machine` worked from the fork panel at `panel`.
LevelForklift forklift(const std::string& machine, const std::string& panel);

// Puts `more` at the end of `steps`.
void append(Steps& steps, Steps more);

}  // namespace bot::levels
