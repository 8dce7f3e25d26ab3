#include <string>

#include "bot/behaviours.h"
#include "bot/level_plans.h"
#include "bot/levels/levels.h"

namespace bot::levels {

// Level 3: the tree-cutter's saw, in the pose the machine comes with (just under knee
// height, a little under five metres ahead of the slewing ring), is driven into the foot of
// each marked tree. For each tree the machine first goes to a point well back from it on
// the clearing's side, so that its turns there sweep the saw clear of the other trees, then
// drives the saw into the stump and backs off to that point again. The trunks tip over away
// from the clearing, so the way back stays free.
Steps level03() {
    const std::string root = "/Levels/Level3";
    const std::string machine = root + "/TreeCutterExcavator";
    const std::string saw = machine + "/Body/Boom/Arm/CutterHead/Saw";
    Steps steps = closeBriefing();
    DriveOrder in{machine, saw, {}, "Horizontal", "Vertical", false};
    in.tuning.tracked = true;
    in.tuning.tolerance = 0.5f;
    DriveOrder line = in;
    line.tool.clear();
    line.tuning.tolerance = 0.6f;
    DriveOrder back = line;
    back.reverse = true;
    back.tuning.tolerance = 1.f;
    const tl::Vec3 front{0.f, 0.f, -7.5f};
    for (int i = 1; i <= 4; ++i) {
        const std::string tree = root + "/MarkedTrees/Tree" + std::to_string(i);
        steps.push_back(driveTo(line, Target::object(tree, front), 60.0));
        steps.push_back(driveTo(in, Target::object(tree), 30.0));
        if (i < 4) steps.push_back(driveTo(back, Target::object(tree, front), 30.0));
    }
    // The level completes 3 s after the fourth tree.
    steps.push_back(waitSeconds(5.0));
    return steps;
}

}  // namespace bot::levels
