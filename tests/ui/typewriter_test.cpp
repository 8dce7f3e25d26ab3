// Typewriter texts and cut-scene switches, through real frames of 1/60 s: a one-frame wait
// and then 0.2 s (12 frames) make 13 frames a letter.
#include <gtest/gtest.h>

#include "platform/ui/widgets.h"
#include "support/scene_fixture.h"
#include "ui/AutoType.h"
#include "ui/AutoType2.h"

namespace {

using testing_support::GameSceneTest;

// Builds small scenes from text, steps them frame by frame and checks label texts and active flags
// on both sides of the frame in which they should change. AutoType is started by a call that names
// its label, while AutoType2, CutScenDialog and CutSceneHandlerScript start by themselves once the
// scene runs. Their waits begin in the first frame after loading, so the tests run or count that
// frame separately. A time scale of 0 holds the typing and the dialog switch, though frames go on.
class Typewriter : public GameSceneTest {
protected:
    // The frames (counted from now) in which the label's text changes, over `n` frames.
    std::vector<int> changesOver(const tl::Label& label, int n) {
        // The baseline is the text before the first frame, so a change made before this call is
        // not reported. The engine really advances by n frames, which later counts in the same
        // test must include.
        std::vector<int> at;
        std::string last = label.text;
        for (int i = 1; i <= n; ++i) {
            frames(1);
            if (label.text != last) at.push_back(i);
            last = label.text;
        }
        return at;
    }
};

// The label sits on another object than the typer and starts with a text, so that a typer that
// failed to clear it would show.
const char* kTyperScene = R"(
objects:
  - name: Typer
    components:
      - type: AutoType
  - name: Line
    components:
      - {type: Label, text: "old"}
)";

TEST_F(Typewriter, AutoTypeTypesALetterEveryFramePlusLetterPause) {
    loadText(kTyperScene);
    frames(1);
    auto& typer = component<game::AutoType>("/Typer");
    auto& label = component<tl::Label>("/Line");
    typer.typeText(&label, "abc");
    EXPECT_EQ(label.text, "a");  // at once, in the call
    typer.message = "changed";   // the typing in progress keeps its copy
    // "b" comes 13 frames after the call and "c" 13 later; the other 24 frames show that nothing
    // is typed after the end.
    EXPECT_EQ(changesOver(label, 50), (std::vector<int>{13, 26}));
    EXPECT_EQ(label.text, "abc");
    EXPECT_EQ(typer.message, "changed");
}

TEST_F(Typewriter, AutoTypeEndsOneLetterAfterTheLastLetter) {
    loadText(kTyperScene);
    frames(1);
    // Sequences may already be running in the scene, so the typing is measured against this count.
    const std::size_t before = engine.sequences().liveCount();
    component<game::AutoType>("/Typer").typeText(&component<tl::Label>("/Line"), "abc");
    // Three letters of 13 frames make 39: after 38 the sequence still lives, and the next frame
    // ends it.
    frames(38);
    EXPECT_EQ(engine.sequences().liveCount(), before + 1);
    frames(1);
    EXPECT_EQ(engine.sequences().liveCount(), before);
}

TEST_F(Typewriter, AutoTypeFollowsTheLetterPauseAsItStandsAndTypesWholeCharacters) {
    loadText(kTyperScene);
    frames(1);
    auto& typer = component<game::AutoType>("/Typer");
    auto& label = component<tl::Label>("/Line");
    typer.letterPause = 0.f;  // a wait of 0 still resumes one frame later: 2 frames a letter
    // The characters take 1, 2, 3 and 1 bytes in UTF-8, so typing byte by byte would show broken
    // text in between.
    typer.typeText(&label, "Bä€!");
    std::vector<std::string> seen{label.text};
    for (int i = 0; i < 6; ++i) {
        frames(1);
        if (label.text != seen.back()) seen.push_back(label.text);
    }
    EXPECT_EQ(seen, (std::vector<std::string>{"B", "Bä", "Bä€", "Bä€!"}));
}

TEST_F(Typewriter, TimeScaleZeroHoldsTheTypingAfterTheLetterShown) {
    loadText(kTyperScene);
    frames(1);
    auto& label = component<tl::Label>("/Line");
    component<game::AutoType>("/Typer").typeText(&label, "abc");
    // Set after the call, which has already shown "a", and before any frame of the wait has run.
    engine.clock().setTimeScale(0.0);
    frames(600);
    EXPECT_EQ(label.text, "a");
    engine.clock().setTimeScale(1.0);
    // The one-frame wait had already passed; the 0.2 s wait starts counting now.
    EXPECT_EQ(changesOver(label, 30), (std::vector<int>{12, 25}));
}

TEST_F(Typewriter, AnEmptyMessageLeavesTheLabelEmpty) {
    loadText(kTyperScene);
    frames(1);
    auto& label = component<tl::Label>("/Line");
    component<game::AutoType>("/Typer").typeText(&label, "");
    // Longer than the 13 frames of one letter, so a late change to the label would show.
    frames(20);
    EXPECT_EQ(label.text, "");
}

// A panel holding a label that types itself.
std::string storyScene(const std::string& text, float letterPause = 0.2f) {
    // The text goes between double quotes in the scene, so it must not contain one itself.
    return R"(
objects:
  - name: Panel
    children:
      - name: Story
        components:
          - {type: Label, text: ")" +
           text + R"("}
          - {type: AutoType2, letterPause: )" +
           std::to_string(letterPause) + R"(}
      - name: Sibling
)";
}

TEST_F(Typewriter, AutoType2TypesItsOwnTextThenHidesItsPanelFiveSecondsLater) {
    loadText(storyScene("Hi"));
    auto& label = component<tl::Label>("/Panel/Story");
    // Taken as the scene woke, so a panel is never drawn with the whole text first.
    EXPECT_EQ(label.text, "");
    EXPECT_EQ(component<game::AutoType2>("/Panel/Story").message, "Hi");
    // The typing starts in the first frame, not on waking: "H" is frame 1, "Hi" frame 14, the end
    // of typing frame 27 and the hiding frame 327.
    frames(1);
    EXPECT_EQ(label.text, "H");
    frames(12);
    EXPECT_EQ(label.text, "H");
    frames(1);
    EXPECT_EQ(label.text, "Hi");
    // Typing ends 13 frames after the last letter; 5 s (300 frames) later the panel goes.
    frames(13 + 299);
    EXPECT_TRUE(at("/Panel").activeSelf());
    frames(1);
    EXPECT_FALSE(at("/Panel").activeSelf());
    // The sibling is hidden through its parent, hence the check in the hierarchy and not of its
    // own flag.
    EXPECT_FALSE(at("/Panel/Sibling").activeInHierarchy());
    EXPECT_EQ(label.text, "Hi");
}

TEST_F(Typewriter, AutoType2WithAnEmptyTextHidesItsPanelFiveSecondsAfterTheStart) {
    loadText(storyScene(""));
    // With no letter to type, the 5 s start in frame 1 and run out in frame 301.
    frames(300);
    EXPECT_TRUE(at("/Panel").activeSelf());
    frames(1);
    EXPECT_FALSE(at("/Panel").activeSelf());
    EXPECT_EQ(component<tl::Label>("/Panel/Story").text, "");
}

TEST_F(Typewriter, AutoType2WithoutALabelOrAParentHidesNothing) {
    loadText(R"(
objects:
  - name: NoLabel
    children:
      - name: Typer
        components:
          - {type: AutoType2}
  - name: Root
    components:
      - {type: Label, text: "ok"}
      - {type: AutoType2, letterPause: 0}
)");
    // Well past the time either typer would need: "ok" at 2 frames a letter ends in frame 5, and
    // 300 more make 305.
    frames(400);
    EXPECT_TRUE(at("/NoLabel").activeSelf());
    EXPECT_TRUE(at("/NoLabel/Typer").activeSelf());
    EXPECT_TRUE(at("/Root").activeSelf());
    EXPECT_EQ(component<tl::Label>("/Root").text, "ok");
}

TEST_F(Typewriter, CutScenDialogSwitchesTheDialogsAfterSixSeconds) {
    loadText(R"(
objects:
  - name: Dialogs
    components:
      - {type: CutScenDialog, CivilianDialog: /Civilian, BuilderDialog: /Builder}
  - name: Civilian
  - name: Builder
    active: false
  - name: Half
    components:
      - {type: CutScenDialog, BuilderDialog: /Other}
  - name: Other
    active: false
)");
    // The wait starts in this frame; 6 s are 360 frames, so the dialogs are unchanged after 359
    // more and switched after the next.
    frames(1);
    frames(359);
    EXPECT_TRUE(at("/Civilian").activeSelf());
    EXPECT_FALSE(at("/Builder").activeSelf());
    frames(1);
    EXPECT_FALSE(at("/Civilian").activeSelf());
    EXPECT_TRUE(at("/Builder").activeSelf());
    // An unset dialog is skipped; the other is still switched.
    EXPECT_TRUE(at("/Other").activeSelf());
}

TEST_F(Typewriter, CutScenDialogHeldByTimeScaleZero) {
    loadText(R"(
objects:
  - name: Dialogs
    components:
      - {type: CutScenDialog, CivilianDialog: /Civilian, BuilderDialog: /Builder}
  - name: Civilian
  - name: Builder
    active: false
)");
    frames(1);
    engine.clock().setTimeScale(0.0);
    // Ten seconds of frames, more than the whole wait, yet no game time passes.
    frames(600);
    EXPECT_TRUE(at("/Civilian").activeSelf());
    engine.clock().setTimeScale(1.0);
    frames(360);
    EXPECT_TRUE(at("/Builder").activeSelf());
}

// The flag fills the EnableCutScene field; the component itself stays enabled either way. Both
// cameras begin inactive, so one that is found active was switched on by the handler or by the
// test.
std::string cutSceneScene(bool enabled) {
    return std::string(R"(
objects:
  - name: Handler
    components:
      - type: CutSceneHandlerScript
        EnableCutScene: )") +
           (enabled ? "true" : "false") + R"(
        CutSceneCamera: /CutCam
        MainCamera: /MainCam
        CutSceneObject: /Props
        CutCamShiftDuration: 2.5
  - name: CutCam
    active: false
  - name: MainCam
    active: false
  - name: Props
)";
}

TEST_F(Typewriter, CutSceneHandlerShowsItsCameraForTheDurationThenTheMainCamera) {
    loadText(cutSceneScene(true));
    frames(1);
    EXPECT_TRUE(at("/CutCam").activeSelf());
    EXPECT_FALSE(at("/MainCam").activeSelf());
    // 2.5 s are 150 frames: the cut-scene camera still shows after 149 and gives way in the next.
    frames(149);
    EXPECT_TRUE(at("/CutCam").activeSelf());
    EXPECT_TRUE(at("/Props").activeSelf());
    frames(1);
    EXPECT_FALSE(at("/CutCam").activeSelf());
    EXPECT_TRUE(at("/MainCam").activeSelf());
    EXPECT_FALSE(at("/Props").activeSelf());
}

TEST_F(Typewriter, CutSceneHandlerSwitchedOffOnlyShowsTheMainCamera) {
    loadText(cutSceneScene(false));
    at("/Props").setActive(false);
    frames(1);
    EXPECT_TRUE(at("/MainCam").activeSelf());
    at("/CutCam").setActive(true);
    at("/Props").setActive(true);
    // Twice the 150 frames of the shift duration, so a wait started in spite of the flag would
    // have hidden both by now.
    frames(300);
    // Both keep whatever the scene gives them.
    EXPECT_TRUE(at("/CutCam").activeSelf());
    EXPECT_TRUE(at("/Props").activeSelf());
}

}  // namespace
