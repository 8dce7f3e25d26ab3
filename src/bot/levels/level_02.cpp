#include <string>

#include "bot/behaviours.h"
#include "bot/level_plans.h"
#include "bot/levels/levels.h"
#include "bot/worker_steps.h"

namespace bot::levels {

// Level 2: on foot with the axe. The worker walks onto the tool marker and picks the axe up,
// then onto each tree's marker in turn and swings. A felled tree frees the worker's walking
// only once it falls, so the walk to the next marker simply waits for that. The plan ends
// when the last tree is down; the level completes a few seconds after it lands.
Steps level02() {
    const std::string root = "/Levels/Level2";
    const std::string worker = "/Player";
    const std::string axeButton = "/Levels/Level2/Panels/Level2AxeButton";
    const std::string swingButton = "/Levels/Level2/Panels/Level2SwingButton";
    Steps steps = closeBriefing();
    steps.push_back(walkUntilShown(worker, Target::object(root + "/ToolMarker"), axeButton, 30.0));
    steps.push_back(clickButton(axeButton));
    steps.push_back(waitUntilActive(root + "/Markers", true, 5.0));
    for (int i = 1; i <= 4; ++i) {
        const std::string n = std::to_string(i);
        // Up to a swing, the 5 s the tree stands after the hit, and the walk itself.
        steps.push_back(walkUntilShown(worker, Target::object(root + "/Markers/Marker" + n),
                                       swingButton, 40.0));
        steps.push_back(clickButton(swingButton));
    }
    steps.push_back(waitUntilFallen(root + "/Stand4/Tree", 60.f, 15.0));
    return steps;
}

}  // namespace bot::levels
