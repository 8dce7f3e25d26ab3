#pragma once
// Per-level plans: the steps that finish a level, by its number. A plan names the level's
// machines and panels by path and leaves the rest to the steps' own loops.
#include "bot/plan.h"

namespace bot {

// Empty for a level without a plan yet.
Steps levelPlan(int level);

// Shared pieces of level plans.
// Closes the level's briefing once it shows, waiting up to `timeout` seconds for it (longer
// where an intro plays first).
Steps closeBriefing(double timeout = 10.0);

}  // namespace bot
