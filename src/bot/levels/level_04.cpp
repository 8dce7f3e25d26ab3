#include <string>
#include <vector>

#include "bot/behaviours.h"
#include "bot/grapple_steps.h"
#include "bot/level_plans.h"
#include "bot/levels/levels.h"

namespace bot::levels {

// Level 4: the grapple excavator puts the four trunks lying round it on the trailer, one at
// a time: it reaches down to the nearest one still lying there until the grapple has it,
// then lifts it over the trailer into the loading space. After the fourth the loader is the
// player's: it drives into its drop point, where it is parked, and the tip button unloads it.
Steps level04() {
    const std::string root = "/Levels/Level4";
    const std::string excavator = root + "/ExcavatorStand/GrappleExcavator";
    GrappleOrder grapple;
    grapple.body = excavator + "/Body";
    grapple.boom = grapple.body + "/Boom";
    grapple.jaw = grapple.boom + "/Arm/Grapple/Jaw";
    std::vector<std::string> trunks;
    for (int i = 1; i <= 4; ++i) trunks.push_back(root + "/Trunk" + std::to_string(i));

    Steps steps = closeBriefing();
    for (int i = 0; i < 4; ++i) {
        steps.push_back(gripTrunk(grapple, trunks, 30.0));
        steps.push_back(liftInto(grapple, root + "/Loading", 30.0));
    }
    const std::string dropPoint = root + "/DropPoint";
    steps.push_back(waitUntilActive(dropPoint, true, 5.0));
    DriveOrder drive{root + "/WheelLoader", {}, {}, "Horizontal", "Vertical", false};
    drive.tuning.tolerance = 1.5f;
    steps.push_back(driveTo(drive, Target::object(dropPoint), 60.0));
    steps.push_back(clickButton("/Levels/Level4/Panels/Level4Unload", 10.0));
    return steps;
}

}  // namespace bot::levels
