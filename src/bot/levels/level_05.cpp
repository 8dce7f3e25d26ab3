#include "bot/level_plans.h"
#include "bot/levels/levels.h"

namespace bot::levels {

// Not planned yet: the bot says so and leaves the level to the player.
Steps level05() { return {}; }

}  // namespace bot::levels
