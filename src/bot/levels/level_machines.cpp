/*
 * Turns a prefab's root path and a panel's path into filled-in orders, by joining strings and
 * setting numbers without looking at the scene. Orders come back by value, so a plan can tune its
 * own copy.
 */
#include "bot/levels/level_machines.h"

namespace bot::levels {

CraneOrder towerCrane(const std::string& crane, const std::string& panel) {
    CraneOrder rig;
    rig.crane = crane;
    rig.hook = crane + "/Slewing/Trolley/Hook";
    rig.slewSlider = panel + "/SlewSlider";
    rig.trolleySlider = panel + "/TrolleySlider";
    rig.releaseButton = panel + "/Release";
    return rig;
}

LevelForklift forklift(const std::string& machine, const std::string& panel) {
    LevelForklift f;
    f.forks = {machine + "/Mast/Carriage", Control::onScreen(panel + "/ForksUp"),
               Control::onScreen(panel + "/ForksDown")};
    f.ahead.machine = machine;
    f.ahead.reach = 1.7f;  // the middle of the forks, ahead of the chassis' origin
    f.ahead.tuning.tolerance = 0.4f;
    f.ahead.tuning.maxSpeed = 3.f;
    // The reach keeps its default here; level 10 copies it from `ahead` to bring the forks, not
    // the chassis, to a point.
    f.back.machine = machine;
    f.back.reverse = true;
    f.back.tuning.tolerance = 0.3f;
    return f;
}

void append(Steps& steps, Steps more) {
    for (Step& s : more) steps.push_back(std::move(s));
}

}  // namespace bot::levels
