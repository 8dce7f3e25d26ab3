// The mission briefing and the level timer, with a real session controller and frames.
#include <gtest/gtest.h>

#include "core/GameManager.h"
#include "core/Preferences.h"
#include "platform/ui/widgets.h"
#include "support/scene_fixture.h"
#include "ui/MissionUI.h"
#include "ui/TimerScript.h"

namespace {

using testing_support::GameSceneTest;

// Only list items, without the "objects:" key, which timerScene puts in front. The complete, game
// over and pause panels start hidden, so a test can tell from them which ending was reached.
const char* kSession = R"(
  - name: Session
    components:
      - type: GameManager
        pnLevelComplete: /Panels/Complete
        pnGamePlay: /Panels/Play
        pnGameOver: /Panels/Over
        pnPause: /Panels/Pause
        nextButton: /Panels/Complete/Next
  - name: Panels
    children:
      - {name: Play}
      - {name: Complete, active: false, children: [{name: Next}]}
      - {name: Over, active: false}
      - {name: Pause, active: false}
)";

// extraOnHud lands at the end of the Hud's component list, so it must be whole items indented by
// six spaces and ending in a newline. The panel starts hidden and its label has a text that is no
// mission, which shows whether the script wrote to it.
std::string briefingScene(const std::string& extraOnHud = "") {
    return R"(
objects:
  - name: Hud
    components:
      - type: MissionUI
        txtMission: /Hud/Panel/Text
        panelMission: /Hud/Panel
        missions: ["Fell the trees.", "Load the trunks.", "Cut the logs.", "Lift the house."]
)" + extraOnHud +
           R"(
    children:
      - name: Panel
        active: false
        children:
          - name: Text
            components:
              - {type: Label, text: "as authored"}
)";
}

class Briefing : public GameSceneTest {};

TEST_F(Briefing, ShowsThePanelWithTheStoredLevelsText) {
    struct Case {
        std::int32_t level;
        const char* text;
    };
    // Levels count from 1, so level 3 shows the third mission. The four missions cover levels 1 to
    // 4; 0 and 5 fall just outside at either end.
    const Case cases[] = {
        {1, "Fell the trees."}, {3, "Cut the logs."},
        {4, "Lift the house."}, {5, "as authored"},  // no entry: the scene's text stays
        {0, "as authored"},
    };
    for (const Case& c : cases) {
        // The level is stored before the scene's first frame, when the briefing picks its text.
        // Loading the scene anew for each case restores the authored label, which the last two
        // cases depend on.
        game::Preferences::Instance().Level(c.level);
        loadText(briefingScene());
        engine.clock().setTimeScale(0.5);
        frames(1);
        EXPECT_TRUE(at("/Hud/Panel").activeSelf()) << c.level;
        EXPECT_EQ(component<tl::Label>("/Hud/Panel/Text").text, c.text) << c.level;
        EXPECT_EQ(engine.clock().timeScale(), 0.5) << "the start leaves the time scale alone";
    }
}

TEST_F(Briefing, TypesTheTextThroughAnAutoTypeBesideIt) {
    game::Preferences::Instance().Level(3);
    loadText(briefingScene("      - {type: AutoType, letterPause: 0}\n"));
    frames(1);
    auto& label = component<tl::Label>("/Hud/Panel/Text");
    EXPECT_EQ(label.text, "C");
    // The text has 13 letters, one of which is there after the first frame. The other 12 take two
    // frames each, even with a letter pause of 0.
    frames(2 * 12);
    EXPECT_EQ(label.text, "Cut the logs.");
}

TEST_F(Briefing, OpenedAgainWhileStillTypingShowsTheWholeText) {
    game::Preferences::Instance().Level(4);
    loadText(briefingScene("      - {type: AutoType, letterPause: 0}\n"));
    frames(1);
    auto& ui = component<game::MissionUI>("/Hud");
    auto& label = component<tl::Label>("/Hud/Panel/Text");
    ui.btnCloseBriefing();
    // Two more letters at two frames each, after the first one: "Lif".
    frames(4);
    EXPECT_EQ(label.text, "Lif");
    ui.btnOpenBriefing();  // time stands still: the rest would never come while it is open
    EXPECT_EQ(label.text, "Lift the house.");
    ui.btnCloseBriefing();
    // The 12 letters still missing at the reopening would take 24 frames, so 40 are enough for
    // typing that was not stopped to show up as a changed text.
    frames(40);
    EXPECT_EQ(label.text, "Lift the house.");
}

TEST_F(Briefing, OpeningPausesAndClosingRunsTimeAgain) {
    game::Preferences::Instance().Level(2);
    loadText(briefingScene());
    frames(1);
    auto& ui = component<game::MissionUI>("/Hud");
    ui.btnCloseBriefing();
    EXPECT_FALSE(at("/Hud/Panel").activeSelf());
    EXPECT_EQ(engine.clock().timeScale(), 1.0);
    // An unusual scale, so that the check after closing can tell a fixed return to 1 from a
    // restored earlier value.
    engine.clock().setTimeScale(0.25);
    ui.btnOpenBriefing();
    EXPECT_TRUE(at("/Hud/Panel").activeSelf());
    EXPECT_EQ(engine.clock().timeScale(), 0.0);
    EXPECT_EQ(component<tl::Label>("/Hud/Panel/Text").text, "Load the trunks.");
    ui.btnCloseBriefing();
    EXPECT_EQ(engine.clock().timeScale(), 1.0);  // not the 0.25 it was before opening
}

// The label and the timer share one object, so timerText points back at the timer's own path. The
// time is written with six decimals, 0.03 as "0.030000".
std::string timerScene(float total, bool withSession = true) {
    return std::string("\nobjects:\n") + (withSession ? kSession : "") + R"(
  - name: Timer
    components:
      - {type: Label, text: "--"}
      - {type: TimerScript, totalTime: )" +
           std::to_string(total) + R"(, timerText: /Timer}
)";
}

class Timer : public GameSceneTest {
protected:
    // Fetched anew on each call, so the text is the current one even after another scene was
    // loaded.
    const std::string& shown() { return component<tl::Label>("/Timer").text; }
    game::TimerScript& timer() { return component<game::TimerScript>("/Timer"); }
};

TEST_F(Timer, ShowsTheRemainingTimeRoundedHalfToEven) {
    loadText(timerScene(300.f));
    frames(1);
    EXPECT_EQ(shown(), "300");
    struct Case {
        float remaining;
        const char* text;
    };
    // Ties go to the even neighbour: 2.5 gives 2 but 3.5 gives 4, and both -1.5 and -2.5 give -2.
    // The -0.5 case also requires a plain "0" without a minus sign.
    const Case cases[] = {{2.5f, "2"},  {3.5f, "4"},     {2.51f, "3"},  {-0.5f, "0"},
                          {0.49f, "0"}, {299.4f, "299"}, {-1.5f, "-2"}, {-2.5f, "-2"}};
    for (const Case& c : cases) {
        timer().totalTime = c.remaining;
        frames(1, 0.0);  // a frame of no time: only the label is refreshed
        EXPECT_EQ(shown(), c.text) << c.remaining;
    }
}

TEST_F(Timer, CountsWholeSecondsDownFromThreeHundred) {
    loadText(timerScene(300.f));
    // Frame n has taken n/60 s: 300 for the first half second, then each second lower.
    const std::pair<int, const char*> checks[] = {
        {1, "300"},  {29, "300"},          {31, "299"},          {89, "299"},
        {91, "298"}, {60 * 299 + 29, "1"}, {60 * 299 + 31, "0"}, {60 * 300 - 1, "0"}};
    int frame = 0;
    for (const auto& [n, text] : checks) {
        // The table holds frame numbers counted from the start, so only the difference to the
        // previous entry is run.
        frames(n - frame);
        frame = n;
        EXPECT_EQ(shown(), text) << "frame " << n;
    }
    EXPECT_FALSE(component<game::GameManager>("/Session").isOver);
}

TEST_F(Timer, EndsTheLevelInTheFrameTheTimeRunsOut) {
    loadText(timerScene(0.03f));
    engine.log().mark();
    // 0.03 - 0.02 leaves 0.01, which already shows as 0 although the level is not over. The second
    // such frame reaches -0.01 and ends it, so the label alone does not tell the two apart.
    frames(1, 0.02);
    EXPECT_FLOAT_EQ(timer().totalTime, 0.01f);
    EXPECT_EQ(shown(), "0");
    EXPECT_FALSE(at("/Panels/Over").activeSelf());
    frames(1, 0.02);
    EXPECT_EQ(shown(), "0");
    EXPECT_TRUE(component<game::GameManager>("/Session").isOver);
    EXPECT_TRUE(at("/Panels/Over").activeSelf());
    // It goes on counting and calling; the session acts on the first call only.
    frames(120);
    EXPECT_EQ(shown(), "-2");
    EXPECT_EQ(engine.log().countSinceMark("Game Over Fun"), 1u);
}

TEST_F(Timer, TimeRunningOutAfterTheLevelIsWonChangesNothing) {
    loadText(timerScene(1.f));
    frames(1);
    component<game::GameManager>("/Session").LevelComplete();
    // Two seconds on a timer of one, so the time runs out about halfway through, with the level
    // already won.
    frames(120);
    EXPECT_TRUE(at("/Panels/Complete").activeSelf());
    EXPECT_FALSE(at("/Panels/Over").activeSelf());
    EXPECT_TRUE(component<game::GameManager>("/Session").isCompleted);
}

TEST_F(Timer, StandsStillAtTimeScaleZero) {
    loadText(timerScene(10.f));
    frames(60);
    const float left = timer().totalTime;
    component<game::GameManager>("/Session").btn_pause();
    // Ten seconds' worth of frames, more than the nine left on the timer. The exact comparison
    // below is sound because nothing may be subtracted at all.
    frames(600);
    EXPECT_EQ(timer().totalTime, left);
    EXPECT_EQ(shown(), "9");
}

TEST_F(Timer, WithoutASessionKeepsCounting) {
    loadText(timerScene(0.5f, false));
    // 0.5 s less 130 frames is about -1.67, shown as -2. The time is up after some 30 frames, so
    // the timer spends about 100 more past zero with no session to call.
    frames(130);
    EXPECT_EQ(shown(), "-2");
}

}  // namespace
