/*
 * Builds the steps that close a level's briefing and picks a level's whole plan by its number.
 */
#include "bot/level_plans.h"

#include <string>

#include "bot/behaviours.h"
#include "bot/levels/levels.h"

namespace bot {

namespace {
const std::string kBriefingClose = "/Canvas/GamePlayPanel/MissionInfo/Briefing/Close";
}  // namespace

Steps closeBriefing(double timeout) {
    Steps steps;
    steps.push_back(waitUntilActive(kBriefingClose, true, timeout));
    steps.push_back(clickButton(kBriefingClose));
    steps.push_back(waitUntilActive(kBriefingClose, false, 5.0));
    return steps;
}

// Levels count from 1 and the table from 0, so level 3 takes kPlans[2] and the entries must stay
// in level order. Numbers outside the table, such as 0 or 13, give an empty plan.
Steps levelPlan(int level) {
    using LevelPlan = Steps (*)();
    static constexpr LevelPlan kPlans[] = {
        levels::level01, levels::level02, levels::level03, levels::level04,
        levels::level05, levels::level06, levels::level07, levels::level08,
        levels::level09, levels::level10, levels::level11, levels::level12,
    };
    constexpr int count = static_cast<int>(sizeof kPlans / sizeof kPlans[0]);
    if (level < 1 || level > count) return {};
    return kPlans[level - 1]();
}

}  // namespace bot
