// The gameplay scene's HUD as authored: a briefing text for every level, timers only on the
// levels with a time limit.
#include <gtest/gtest.h>

#include "core/LevelHandler.h"
#include "core/LevelManager.h"
#include "core/Preferences.h"
#include "platform/scene/game_object.h"
#include "platform/ui/widgets.h"
#include "support/scene_fixture.h"
#include "ui/MissionUI.h"
#include "ui/TimerScript.h"

namespace {

// Loads the GamePlay scene itself and checks the values its components hold. Each test stores a
// level in Preferences before the load, so that the scene wakes with a known level. The first test
// runs no frame and compares lists by index; the second lets frames pass and watches the briefing
// appear. Levels count from 1 and the lists from 0.
class GamePlayHud : public testing_support::GameSceneTest {};

TEST_F(GamePlayHud, EveryLevelHasItsOwnBriefingAndOnlyFiveAndEightATimeLimit) {
    game::Preferences::Instance().Level(1);
    loadGameScene("GamePlay");
    const auto& missions = component<game::MissionUI>("/Canvas").missions;
    const auto& levels = component<game::LevelManager>("/Managers").Levels;
    // The loop reads missions by level index, so a shorter list must stop the test here.
    ASSERT_GE(missions.size(), levels.size());
    for (std::size_t i = 0; i < levels.size(); ++i) {
        const std::string number = std::to_string(i + 1);
        // rfind from position 0 can match only at the start; the colon tells level 1 from level
        // 10.
        EXPECT_EQ(missions[i].rfind("Level " + number + ": ", 0), 0u) << missions[i];
        const auto* handler = levels[i]->getComponent<game::LevelHandler>();
        ASSERT_NE(handler, nullptr);
        const bool timed = i + 1 == 5 || i + 1 == 8;
        EXPECT_EQ(handler->Timer != nullptr, timed) << "level " << number;
        if (timed) {
            const auto* timer = handler->Timer->getComponent<game::TimerScript>();
            ASSERT_NE(timer, nullptr);
            EXPECT_EQ(timer->timerText, &component<tl::Label>("/Canvas/GamePlayPanel/TimerText"));
        }
    }
}

TEST_F(GamePlayHud, TheBriefingTypesTheStoredLevelsText) {
    game::Preferences::Instance().Level(3);
    loadGameScene("GamePlay");
    frames(1);
    const std::string& third = component<game::MissionUI>("/Canvas").missions[2];
    auto& text = component<tl::Label>("/Canvas/GamePlayPanel/MissionInfo/Briefing/Text");
    EXPECT_EQ(text.text, "L");
    // One letter is shown already, so n - 1 letters have 2n frames to appear.
    frames(2 * static_cast<int>(third.size()));
    EXPECT_EQ(text.text, third);
}

}  // namespace
