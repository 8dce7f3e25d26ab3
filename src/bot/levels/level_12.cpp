#include <string>
#include <vector>

#include "bot/behaviours.h"
#include "bot/forklift_steps.h"
#include "bot/level_plans.h"
#include "bot/levels/levels.h"

namespace bot::levels {

namespace {

const std::string kRoot = "/Levels/Level12";
const std::string kForklift = kRoot + "/Forklift";
const std::string kCarriage = kForklift + "/Mast/Carriage";
const std::string kForks = kCarriage + "/ForkTrigger";
const std::string kHouse = kRoot + "/House";

// One piece: its rack, its name (the same on the rack and on the forks), its place, and
// the points in the house's frame the forklift passes on its way from the rack there.
struct Piece {
    std::string rack;
    std::string name;
    std::string place;
    std::vector<tl::Vec3> way;
};

}  // namespace

// Level 12: the forklift sets the house's pieces in order: the rods, the floor, then the
// three walls. The forks go up to the trestles' height once. For each piece the machine
// lines up in front of its rack (a point in the rack's frame), runs the forks in until the
// piece rides on them, goes round the house by points in the house's frame and runs the
// piece into its place, which takes it.
Steps level12() {
    Steps steps = closeBriefing();
    // The carriage 0.6 up its travel (the mast stands 0.08 above the root).
    steps.push_back(holdUntilHeight("raise the forks", Control::onAxis("PalletHand", 1.f),
                                    kCarriage, 0.665f, false, 5.0));

    DriveOrder line{kForklift, {}, {}, "Horizontal", "Vertical", false};
    line.tuning.tolerance = 0.6f;
    DriveOrder via = line;
    via.tuning.tolerance = 1.2f;
    DriveOrder in = line;
    in.tool = kCarriage;
    in.tuning.tolerance = 0.3f;

    const Piece pieces[] = {
        {"RodsRack", "Rods", "RodsPlace", {{0.f, 0.f, -8.f}}},
        {"FloorRack", "Floor", "FloorPlace", {{0.f, 0.f, -8.f}}},
        {"Wall1Rack", "Wall1", "Wall1Place", {{-7.f, 0.f, 0.f}}},
        {"Wall2Rack", "Wall2", "Wall2Place", {{7.f, 0.f, 0.f}}},
        {"Wall3Rack", "Wall3", "Wall3Place", {{6.f, 0.f, 6.f}, {0.f, 0.f, 7.f}}},
    };
    for (const Piece& p : pieces) {
        const std::string rack = kRoot + "/" + p.rack;
        const std::string carried = kForks + "/" + p.name;
        steps.push_back(driveToFrame(line, {rack, {0.f, 0.f, -4.5f}}, 60.0));
        steps.push_back(forkUnder(in, rack + "/" + p.name + "/Looks", carried, 20.0));
        for (const tl::Vec3& point : p.way) steps.push_back(passBy(via, {kHouse, point}, 60.0));
        DriveOrder set = line;
        set.tool = carried + "/Looks";
        set.tuning.tolerance = 0.3f;
        steps.push_back(setInPlace(set, kHouse + "/" + p.place, 40.0));
    }
    return steps;
}

}  // namespace bot::levels
