// The level select's locks and the object kept across loads.
#include <gtest/gtest.h>

#include "core/LevelSelection.h"
#include "core/Preferences.h"
#include "platform/audio/audio.h"
#include "platform/ui/widgets.h"
#include "support/scene_fixture.h"

namespace {

// Each test steps a real scene through the fixture's engine and then reads back what the
// components, audio, log and object list hold. Setup done between a load and the next frames call
// is in place before the scene's first frame. Clicks are only queued, so their effects are checked
// after a further frame.
class Menus : public testing_support::GameSceneTest {};

TEST_F(Menus, LockedLevelsIgnorePressesAndShowTheirLockPicture) {
    for (bool multiple : {false, true}) {
        game::Preferences::Instance().LevelUnlock(3);
        loadGameScene("LevelSelection");
        auto& select = component<game::LevelSelection>("/SelectController");
        select.multipleLocks = multiple;
        // Emptied first so that level i finds its picture at index i - 1: level 4 expects "lock4",
        // the entry at index 3.
        select.multipleLockSprite.clear();
        for (int i = 1; i <= 12; ++i)
            select.multipleLockSprite.push_back("lock" + std::to_string(i));
        // The lock fields must be set before this frame, since the pictures checked below depend
        // on them.
        frames(1);
        for (int i = 1; i <= 12; ++i) {
            std::string button = "/Canvas/Levels/Level" + std::to_string(i);
            // With level 3 unlocked, 1 to 3 are open and 4 to 12 locked, which makes Level4 the
            // first locked button.
            bool open = i <= 3;
            SCOPED_TRACE(button + (multiple ? " multiple" : " single"));
            EXPECT_EQ(component<tl::Button>(button).acceptsPresses(), open);
            EXPECT_EQ(at(button + "/lock").activeSelf(), !open);
            if (!open) {
                std::string want = multiple ? "lock" + std::to_string(i) : "lock";
                EXPECT_EQ(component<tl::Image>(button + "/lock").sprite, want);
            }
        }
        // A press on a locked button changes nothing.
        engine.ui().queue(tl::UiEvents::Kind::Click, at("/Canvas/Levels/Level4"));
        frames(1);
        EXPECT_EQ(engine.scenes().activeSceneName(), "LevelSelection");
        EXPECT_EQ(game::Preferences::Instance().Level(), 1);
    }
}

TEST_F(Menus, MenuButtonsClickAndTheMenuRestoresSoundAndTime) {
    // Sound and time both start opposite to the values expected below, so the checks cannot pass
    // on defaults.
    engine.audio().setPaused(true);  // as a finished level leaves it
    engine.clock().setTimeScale(0.0);
    loadGameScene("MainMenu");
    frames(1);
    EXPECT_FALSE(engine.audio().paused());
    EXPECT_DOUBLE_EQ(engine.clock().timeScale(), 1.0);
    engine.ui().queue(tl::UiEvents::Kind::Click, at("/Canvas/Play"));
    frames(1);
    // Stops the test here if nothing played, because back() on an empty list is undefined.
    ASSERT_FALSE(engine.audio().played().empty());
    EXPECT_EQ(engine.audio().played().back().clip, "click");
    EXPECT_EQ(engine.audio().played().back().object, "MenuController");
    EXPECT_EQ(engine.scenes().activeSceneName(), "LevelSelection");
}

TEST_F(Menus, OnlyTheFirstKeptObjectOfARunSurvives) {
    const char* first = R"(
objects:
  - name: Keeper
    components: [{type: DontDestroyOnLoad}]
  - name: SceneOnly
)";
    const char* second = R"(
objects:
  - name: OtherKeeper
    components: [{type: DontDestroyOnLoad}]
)";
    loadText(first, "First");
    frames(1);
    loadText(second, "Second");
    frames(1);  // the copy destroys itself at the end of its first frame
    EXPECT_NO_THROW(at("/Keeper"));
    EXPECT_THROW(at("/OtherKeeper"), std::runtime_error);
    // SceneOnly has no DontDestroyOnLoad component, so it goes with its scene.
    EXPECT_THROW(at("/SceneOnly"), std::runtime_error);
    loadText(first, "First");
    frames(1);
    // Reloading the first scene makes a copy that goes at once; the kept one stays alone.
    int keepers = 0;
    // Counts by name because a lookup by path would not reveal a second Keeper.
    for (const auto& o : engine.world().objects())
        if (o->name() == "Keeper") ++keepers;
    EXPECT_EQ(keepers, 1);
    // One line from the kept Keeper and one from its reloaded copy, which logs even though it does
    // not survive.
    EXPECT_EQ(engine.log().countSinceMark("Dont destroy : Keeper"), 2u);
    EXPECT_EQ(engine.log().countSinceMark("Dont destroy : OtherKeeper"), 1u);
}

}  // namespace
