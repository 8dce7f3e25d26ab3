#include "bot/level_plans.h"

#include <string>

#include "bot/behaviours.h"

namespace bot {

namespace {

const std::string kBriefingClose = "/Canvas/GamePlayPanel/MissionInfo/Briefing/Close";

// Level 6: the excavator's bucket touches each of the four goal blocks. The bucket is
// lowered to the blocks' height once, then for each block the machine drives the bucket
// into it and backs off to the front of the next, so the arm never sweeps through a
// neighbour.
Steps level6() {
    const std::string root = "/Levels/Level6";
    const std::string machine = root + "/Excavator";
    const std::string bucket = machine + "/Body/Boom/Arm/Bucket";
    Steps steps = closeBriefing();
    steps.push_back(holdUntilHeight("lower the bucket",
                                    Control::onScreen("/Canvas/ExcavatorControls/BoomDown"),
                                    bucket, 1.2f, true, 10.0));
    DriveSpec in{machine, bucket, {}, "Horizontal", "Vertical", false};
    in.tuning.tracked = true;
    in.tuning.tolerance = 0.8f;
    DriveSpec back = in;
    back.tool.clear();
    back.reverse = true;
    back.tuning.tolerance = 1.f;
    for (int i = 1; i <= 4; ++i) {
        const std::string block = root + "/Block" + std::to_string(i);
        // Square in front of the block, then into it.
        DriveSpec line = in;
        line.tool.clear();
        line.tuning.tolerance = 1.f;
        steps.push_back(driveTo(line, Target::object(block, {0.f, 0.f, -9.f}), 40.0));
        steps.push_back(driveTo(in, Target::object(block, {0.f, 1.f, 0.f}), 30.0));
        steps.push_back(driveTo(back, Target::object(block, {0.f, 0.f, -9.f}), 30.0));
    }
    return steps;
}

}  // namespace

Steps closeBriefing() {
    Steps steps;
    steps.push_back(waitUntilActive(kBriefingClose, true, 10.0));
    steps.push_back(clickButton(kBriefingClose));
    steps.push_back(waitUntilActive(kBriefingClose, false, 5.0));
    return steps;
}

Steps levelPlan(int level) {
    switch (level) {
        case 6:
            return level6();
        default:
            return {};
    }
}

}  // namespace bot
