#include <string>

#include "bot/crane_steps.h"
#include "bot/level_plans.h"
#include "bot/levels/level_machines.h"
#include "bot/levels/levels.h"

namespace bot::levels {

// Level 7: the tower crane takes the pallet of bricks off the lorry and lets it fall onto the
// foundation slab, where the drop zone takes it. The pallet is carried until it hangs over
// the middle of the zone (wide enough for the swing that is left when it is let go).
Steps level07() {
    const std::string root = "/Levels/Level7";
    const std::string panel = "/Levels/Level7/Panels/Level7CraneControls";
    const CraneOrder rig = towerCrane(root + "/TowerCrane", panel);
    Steps steps = closeBriefing();
    append(steps,
           moveLoad(rig, root + "/BrickPallet", Target::object(root + "/DropZone"), 1.f, 60.0));
    return steps;
}

}  // namespace bot::levels
