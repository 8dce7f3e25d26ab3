// The level session on the game's own gameplay scene (twelve levels).
#include <gtest/gtest.h>

#include "core/GameManager.h"
#include "core/LevelManager.h"
#include "core/Preferences.h"
#include "platform/audio/audio.h"
#include "platform/packages/minimap.h"
#include "platform/scene/transform.h"
#include "support/scene_fixture.h"

namespace {

// Plays the real gameplay scene from stored preferences and checks what winning, losing and test
// mode do to unlocks, panels, sound and the log. A test writes the level and unlock, loads the
// scene, runs a frame, then calls the session directly. Results are read back from the
// preferences, the store and the scene.
class LevelSession : public testing_support::GameSceneTest {
protected:
    // The level is settled in the first frame after the load, so both preferences have to be
    // written before that frame runs.
    void play(int level, int unlock) {
        game::Preferences::Instance().Level(level);
        game::Preferences::Instance().LevelUnlock(unlock);
        loadGameScene("GamePlay");
        frames(1);
    }
    game::GameManager& session() { return component<game::GameManager>("/Managers"); }
};

TEST_F(LevelSession, UnlockRuleAndNextButtonAtTwelveLevels) {
    struct Case {
        int level, unlock;
        int unlockAfter;
        bool nextShown;
        int levelAfterNext;
    };
    const Case cases[] = {
        {4, 4, 5, true, 5},       // finishing the newest level opens the next
        {2, 6, 6, true, 3},       // replaying an earlier level unlocks nothing
        {10, 10, 11, true, 11},   // a level that was the last of ten leads on
        {12, 12, 12, false, 12},  // the last level has no next level
    };
    for (const Case& c : cases) {
        play(c.level, c.unlock);
        session().LevelComplete();
        game::Preferences& prefs = game::Preferences::Instance();
        // No frame has run since the call, so the unlock must happen at once and not wait for the
        // completion sequence.
        EXPECT_EQ(prefs.LevelUnlock(), c.unlockAfter) << c.level << "/" << c.unlock;
        // activeSelf reads the button's own flag, so the result does not depend on whether the
        // panel around it shows yet.
        EXPECT_EQ(at("/Canvas/LevelCompletePanel/Next").activeSelf(), c.nextShown);
        // Called even where the button is hidden: on level 12 it must leave the level at 12.
        session().btn_Next();
        EXPECT_EQ(prefs.Level(), c.levelAfterNext);
        EXPECT_EQ(engine.store().getInt("levelUnlock", 0), c.unlockAfter);  // stored too
    }
}

TEST_F(LevelSession, GameOverThenCompleteInOneFrameStaysLost) {
    play(3, 3);
    engine.log().mark();
    session().GameOver();
    session().LevelComplete();
    // Gives a delayed completion sequence time to show itself if the loss had not blocked it.
    frames(90);
    EXPECT_EQ(engine.log().countSinceMark("Game Over Fun"), 1u);
    EXPECT_EQ(engine.log().countSinceMark("Level Complete Fun"), 1u);
    // The call was entered, as the line above shows, but its sequence never ran. The count has to
    // match whole messages, since "Level Complete Fun" contains this text.
    EXPECT_EQ(engine.log().countSinceMark("Level Complete"), 0u);
    EXPECT_EQ(game::Preferences::Instance().LevelUnlock(), 3);
    EXPECT_TRUE(at("/Canvas/GameOverPanel").activeSelf());
    EXPECT_FALSE(at("/Canvas/LevelCompletePanel").activeSelf());
    EXPECT_FALSE(engine.audio().paused());  // a lost level does not pause the sound
}

TEST_F(LevelSession, CompletingTwiceRunsOneSequenceAndOneUnlock) {
    play(1, 1);
    engine.log().mark();
    session().LevelComplete();
    session().LevelComplete();
    frames(90);
    // The second call stops before it logs, unlike a completion after a loss, which still logs
    // this line.
    EXPECT_EQ(engine.log().countSinceMark("Level Complete Fun"), 1u);
    EXPECT_EQ(engine.log().countSinceMark("Level Complete"), 1u);
    EXPECT_EQ(game::Preferences::Instance().LevelUnlock(), 2);
    EXPECT_TRUE(engine.audio().paused());
}

TEST_F(LevelSession, TestModePlaysItsLevelAndStoresIt) {
    game::Preferences::Instance().Level(2);
    loadGameScene("GamePlay");
    auto& levels = component<game::LevelManager>("/Managers");
    // Set between the load and the first frame, in time to override the stored level 2.
    levels.testLevel = true;
    levels.testLevelNum = 7;
    frames(1);
    EXPECT_EQ(levels.curLevel, 7);
    EXPECT_TRUE(at("/Levels/Level7").activeSelf());
    EXPECT_FALSE(at("/Levels/Level2").activeSelf());
    EXPECT_EQ(engine.store().getInt("level", 0), 7);
}

// The minimap shows the whole site: every level's ground, some 30 m either side of its root,
// lands inside the map, not pinned to its edge.
TEST_F(LevelSession, TheMinimapCoversEveryLevel) {
    play(1, 1);
    auto& map = component<tl::Minimap>("/Canvas/GamePlayPanel/Map");
    // Stands in for the player so the map's target can be put anywhere.
    tl::GameObject& probe = object("Probe");
    map.target = &probe;
    for (tl::GameObject* level : component<game::LevelManager>("/Managers").Levels) {
        const tl::Vec3 root = level->transform().position();
        for (tl::Vec3 off : {tl::Vec3{-30, 0, -30}, tl::Vec3{30, 0, 30}}) {
            probe.transform().setPosition(root + off);
            const tl::Vec2 spot = map.targetOnMap();
            SCOPED_TRACE(level->name());
            // The bounds are strict because a target pinned to the edge would read exactly 0 or 1.
            EXPECT_GT(spot.x, 0.f);
            EXPECT_LT(spot.x, 1.f);
            EXPECT_GT(spot.y, 0.f);
            EXPECT_LT(spot.y, 1.f);
        }
    }
}

TEST_F(LevelSession, InstanceIsSetAtCreationAndClearedWithTheScene) {
    loadGameScene("GamePlay");
    // No frames() call comes first, so the pointer must be set by the load itself.
    EXPECT_EQ(game::GameManager::Instance, &session());
    loadGameScene("MainMenu");
    EXPECT_EQ(game::GameManager::Instance, nullptr);
}

}  // namespace
