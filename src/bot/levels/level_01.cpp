#include <string>

#include "bot/behaviours.h"
#include "bot/level_plans.h"
#include "bot/levels/levels.h"
#include "bot/worker_steps.h"

namespace bot::levels {

// Level 1: the intro plays out and the briefing is closed; the worker is walked to each survey
// stake by taps on the ground beside it; once the survey has ended (its tap detector goes),
// the worker walks on the stick onto the ring by the machine, and the board button is pressed.
Steps level01() {
    const std::string root = "/Levels/Level1";
    const std::string worker = "/Player";
    const std::string board = "/Levels/Level1/Panels/Level1Board";
    Steps steps = closeBriefing();
    for (int i = 1; i <= 3; ++i)
        steps.push_back(walkByTapping(
            worker, Target::object(root + "/Stakes/Stake" + std::to_string(i)), 0.3f, 20.0));
    steps.push_back(waitUntilActive("/Levels/Level1/Panels/Level1WalkControls/Survey", false, 6.0));
    steps.push_back(walkUntilShown(worker, Target::object(root + "/BoardingSpot"), board, 30.0));
    steps.push_back(clickButton(board));
    return steps;
}

}  // namespace bot::levels
