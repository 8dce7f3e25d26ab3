#include <string>

#include "bot/behaviours.h"
#include "bot/level_plans.h"
#include "bot/levels/levels.h"
#include "bot/worker_steps.h"

namespace bot::levels {

// Level 11: after the intro and the briefing, the worker walks onto the hammer's ring and
// picks it up; then onto each of the four spots in turn, where it is held, and strikes four
// times. The strike button goes after each spot's fourth strike but the last; the level is
// won two seconds after the sixteenth.
Steps level11() {
    const std::string root = "/Levels/Level11";
    const std::string worker = "/Player";
    const std::string pick = "/Levels/Level11/Panels/Level11HammerPick";
    const std::string strike = "/Levels/Level11/Panels/Level11Strike";
    Steps steps = closeBriefing();
    steps.push_back(walkUntilShown(worker, Target::object(root + "/ToolMarker"), pick, 20.0));
    steps.push_back(clickButton(pick));
    steps.push_back(waitUntilActive(pick, false, 2.0));
    for (int i = 1; i <= 4; ++i) {
        const std::string spot = root + "/Spots/Spot" + std::to_string(i);
        steps.push_back(walkUntilShown(worker, Target::object(spot), strike, 20.0));
        steps.push_back(clickTimes(strike, 4, 0.35, 5.0));
        if (i < 4) steps.push_back(waitUntilActive(strike, false, 2.0));
    }
    return steps;
}

}  // namespace bot::levels
