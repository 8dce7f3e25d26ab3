#include <string>

#include "bot/behaviours.h"
#include "bot/forklift_steps.h"
#include "bot/level_plans.h"
#include "bot/levels/level_machines.h"
#include "bot/levels/levels.h"

namespace bot::levels {

// Level 10: the bot presses Cut and waits for the forklift to come in after the first pass.
// With the forks at the height of the boards on the saw's bed it runs them in until the cut
// button shows again (the boards are on the forks), backs them out over the bearers in front
// of the saw, sets the forks down there and makes the second cut.
Steps level10() {
    const std::string root = "/Levels/Level10";
    const std::string forklift = root + "/Forklift";
    const std::string panel = "/Levels/Level10/Panels/Level10ForkLifterControls/Forks";
    const std::string cut = "/Levels/Level10/Panels/Level10WoodCutterControls/Cut";
    const LevelForklift lift = levels::forklift(forklift, panel);
    const ForkOrder& forks = lift.forks;
    const DriveOrder& drive = lift.ahead;
    const DriveOrder& back = lift.back;
    DriveOrder outToBearers = back;
    outToBearers.reach = drive.reach;
    outToBearers.tuning.tolerance = 0.4f;
    outToBearers.tuning.maxSpeed = 1.5f;

    Steps steps = closeBriefing();
    steps.push_back(clickButton(cut, 5.0));
    // The pass takes 21 s, the blade 1 s more to come up before the forklift comes in.
    steps.push_back(waitUntilActive(forklift, true, 30.0));
    // The fork blades just under the boards, which lie on the rest of the log.
    steps.push_back(forksTo(forks, 0.95f, 10.0));
    steps.push_back(driveForksUntil(drive, Target::object(root + "/FirstCut/Boards/Stack"),
                                    Sight{cut, true}, 30.0));
    steps.push_back(driveForksTo(outToBearers, Target::object(root + "/StackYard"), 30.0));
    steps.push_back(forksTo(forks, -0.2f, 10.0));
    steps.push_back(clickButton(cut, 5.0));
    steps.push_back(waitUntilActive("/Canvas/LevelCompletePanel", true, 40.0));
    return steps;
}

}  // namespace bot::levels
