#include <string>

#include "bot/behaviours.h"
#include "bot/forklift_steps.h"
#include "bot/level_plans.h"
#include "bot/levels/level_machines.h"
#include "bot/levels/levels.h"

namespace bot::levels {

// Level 8: with the forks down the forklift runs them under the trunk until its arrow goes
// (the trunk is on the forks), lifts it clear of the saw's bed and drives on into the
// intake until the machine takes over (the forklift leaves the scene). It presses Cut, waits
// for the forklift to come back, backs off, lowers the forks, runs them into the blocks until
// the final place's marker shows, backs out of the shed and takes them there until the
// laid-down wood shows.
Steps level08() {
    const std::string root = "/Levels/Level8";
    const std::string forklift = root + "/Forklift";
    const std::string panel = "/Levels/Level8/Panels/Level8ForkLifterControls";
    const std::string cut = "/Levels/Level8/Panels/Level8WoodCutterControls/Cut";
    const LevelForklift lift = levels::forklift(forklift, panel);
    const ForkOrder& forks = lift.forks;
    const DriveOrder& drive = lift.ahead;
    const DriveOrder& back = lift.back;

    Steps steps = closeBriefing();
    steps.push_back(forksTo(forks, -0.2f, 5.0));
    steps.push_back(driveForksUntil(drive, Target::object(root + "/Trunk"),
                                    Sight{root + "/Markers/Arrow", false}, 40.0));
    // Clear of the bed's bunks with the trunk across the forks.
    steps.push_back(forksTo(forks, 0.6f, 10.0));
    steps.push_back(
        driveForksUntil(drive, Target::object(root + "/Intake"), Sight{forklift, false}, 40.0));
    steps.push_back(clickButton(cut, 10.0));
    steps.push_back(waitUntilActive(forklift, true, 10.0));
    steps.push_back(moveStraight(back, 1.5f, 15.0));
    steps.push_back(forksTo(forks, -0.2f, 10.0));
    steps.push_back(driveForksUntil(drive, Target::object(root + "/Blocks/Stack"),
                                    Sight{root + "/Markers/AtFinalPlace", true}, 30.0));
    steps.push_back(forksTo(forks, 0.1f, 10.0));
    // Out from under the shed before turning for the bay.
    steps.push_back(moveStraight(back, 3.f, 15.0));
    steps.push_back(driveForksUntil(drive, Target::object(root + "/FinalPlace"),
                                    Sight{root + "/FinalPlace/Wood1", true}, 60.0));
    return steps;
}

}  // namespace bot::levels
