#include <string>

#include "bot/crane_steps.h"
#include "bot/level_plans.h"
#include "bot/levels/level_machines.h"
#include "bot/levels/levels.h"

namespace bot::levels {

// Level 9: the tower crane takes the house off the low-loader and lets it fall onto its
// foundation, where the drop zone puts it up; then it takes the roof off its tower and lets
// it fall onto the house. Each load is carried until it hangs over the middle of its place.
Steps level09() {
    const std::string root = "/Levels/Level9";
    const std::string panel = "/Levels/Level9/Panels/Level9CraneControls";
    const CraneOrder rig = towerCrane(root + "/TowerCrane", panel);
    Steps steps = closeBriefing();
    append(steps,
           moveLoad(rig, root + "/HouseLoad", Target::object(root + "/GreenHouse"), 1.f, 60.0));
    // The house stands once its drop zone has taken it; the roof's place is on it.
    steps.push_back(waitUntilActive(root + "/House/RoofPlace", true, 5.0));
    append(steps, moveLoad(rig, root + "/House/RoofDelivery/RoofLoad",
                           Target::object(root + "/House/RoofPlace"), 0.8f, 60.0));
    return steps;
}

}  // namespace bot::levels
