#include <string>

#include "bot/behaviours.h"
#include "bot/level_plans.h"
#include "bot/levels/levels.h"

namespace bot::levels {

// Level 6: the excavator's bucket touches each of the four goal blocks. The bucket is
// lowered to the blocks' height once; then for each block the machine goes to a point well
// in front of it, drives the bucket into it and backs off to that point again. Each block
// is come at from a little outside and from so far back that the arm, as the machine turns
// there, sweeps clear of the blocks beside it.
Steps level06() {
    const std::string root = "/Levels/Level6";
    const std::string machine = root + "/Excavator";
    const std::string bucket = machine + "/Body/Boom/Arm/Bucket";
    Steps steps = closeBriefing();
    steps.push_back(holdUntilHeight("lower the bucket",
                                    Control::onScreen("/Canvas/ExcavatorControls/BoomDown"), bucket,
                                    1.2f, true, 10.0));
    DriveOrder in{machine, bucket, {}, "Horizontal", "Vertical", false};
    in.tuning.tracked = true;
    in.tuning.tolerance = 0.8f;
    DriveOrder back = in;
    back.tool.clear();
    back.reverse = true;
    back.tuning.tolerance = 1.f;
    for (int i = 1; i <= 4; ++i) {
        const std::string block = root + "/Block" + std::to_string(i);
        const tl::Vec3 front{i <= 2 ? -2.f : 2.f, 0.f, -11.f};
        // Square in front of the block, then into it.
        DriveOrder line = in;
        line.tool.clear();
        line.tuning.tolerance = 0.6f;
        steps.push_back(driveTo(line, Target::object(block, front), 40.0));
        steps.push_back(driveTo(in, Target::object(block, {0.f, 1.f, 0.f}), 30.0));
        steps.push_back(driveTo(back, Target::object(block, front), 30.0));
    }
    return steps;
}

}  // namespace bot::levels
