#include <string>
#include <vector>

#include "bot/behaviours.h"
#include "bot/crane_steps.h"
#include "bot/level_plans.h"
#include "bot/levels/level_machines.h"
#include "bot/levels/levels.h"
#include "bot/route_steps.h"

namespace bot::levels {

// Level 5: the trailer truck drives the route through the gates as the level shows them,
// then on to the destination, which parks it. The crane's panel comes up; the hook is run
// to the near edge of the container (it couples on touching it), then swung with the
// container and the house below it over the plot, whose volume takes them.
Steps level05() {
    const std::string root = "/Levels/Level5";
    const std::string truck = root + "/TrailerTruck";
    const std::string panel = "/Levels/Level5/Panels/Level5CraneControls";
    // The briefing shows once the intro has handed over.
    Steps steps = closeBriefing(20.0);

    DriveOrder drive{truck, {}, {}, "Horizontal", "Vertical", false};
    drive.tuning.maxSpeed = 9.f;
    std::vector<std::string> gates;
    for (int i = 1; i <= 4; ++i) gates.push_back(root + "/Checkpoint" + std::to_string(i));
    steps.push_back(driveRoute(drive, gates, 25.f, 60.0));
    DriveOrder park = drive;
    park.tuning.maxSpeed = 6.f;
    park.tuning.tolerance = 0.6f;
    steps.push_back(driveTo(park, Target::object(root + "/Destination"), 40.0));

    steps.push_back(waitUntilActive(panel, true, 5.0));
    CraneOrder crane = towerCrane(root + "/TowerCrane", panel);
    crane.tolerance = 0.5f;
    // The frame is 6.4 m across: the hook takes it a little inside its near edge.
    steps.push_back(hookOverWhereItStands(crane, root + "/Container", 2.8f, 30.0));
    // The container hangs a little beside the hook: the plot's volume is wide enough.
    CraneOrder swing = crane;
    swing.tolerance = 1.5f;
    steps.push_back(hookOver(swing, Target::object(root + "/DropZone"), 40.0));
    steps.push_back(waitUntilActive(root + "/Plot/House", true, 10.0));
    return steps;
}

}  // namespace bot::levels
