// The wood cutter: each cut is a chain of tweens (carriage to the log 10 s, blade down 1 s,
// cutting pass 10 s, blade up 1 s) with the blocks, the forklift hand-over and, after the
// second pass, the level's completion at their moments.
#include <gtest/gtest.h>

#include "core/GameManager.h"
#include "platform/scene/world.h"
#include "support/session_scene.h"
#include "vehicles/WoodCutter.h"

namespace {

const std::string kScene = testing_support::kSessionObjects + R"(
  - name: Machine
    components:
      - type: WoodCutter
        Cutter: /Machine/Saw
        Dust: /Machine/Dust
        cutButton: /UI/Cut
        woodenBlock1: /Blocks1
        woodenBlock2: /Blocks2
        Lifter: /Forklift
        LifterCam: /ForkliftCam
        AnimCam: /MachineCam
        LifterControlls: /UI/ForkliftControls
    children:
      - name: Saw
        position: [0, 0.0332502, 0.0992]
        children:
          - name: Blade
            position: [0.001196633, 0.01719581, -0.0009198475]
          - name: Guard
      - {name: Dust, active: false}
      - name: tree
  - name: UI
    children:
      - name: Cut
      - {name: ForkliftControls, active: false}
  - {name: Blocks1, active: false}
  - {name: Blocks2, active: false}
  - {name: Forklift, active: false}
  - {name: ForkliftCam, active: false}
  - name: MachineCam
)";

const tl::Vec3 kSawAtLog{-0.0004100525f, 0.0332502f, -0.0956f};
const tl::Vec3 kSawPassEnd{-0.0004100525f, 0.0332502f, 0.0992f};
const tl::Vec3 kBladeDown{0.001196633f, 0.0088f, -0.0009198475f};
const tl::Vec3 kBladeUp{0.001196633f, 0.01719581f, -0.0009198475f};

// Frames of 1/60 s: 10 s is 600 frames, 1 s is 60.
constexpr int kTravel = 600;
constexpr int kBlade = 60;

class WoodCutterTest : public testing_support::SessionSceneTest {
protected:
    void SetUp() override {
        loadText(kScene);
        frames(1);
        engine.log().mark();
    }
    game::WoodCutter& cutter() { return component<game::WoodCutter>("/Machine"); }
    tl::Vec3 saw() { return at("/Machine/Saw").transform().localPosition(); }
    tl::Vec3 blade() { return at("/Machine/Saw/Blade").transform().localPosition(); }
    bool shown(const std::string& path) { return at(path).activeSelf(); }
    bool hasLog() { return at("/Machine").transform().find("tree") != nullptr; }
    // What the forklift hand-over switches: forklift, its camera, its controls, machine camera.
    std::string handOver() {
        std::string s;
        for (const char* p : {"/Forklift", "/ForkliftCam", "/UI/ForkliftControls", "/MachineCam"})
            s += shown(p) ? '1' : '0';
        return s;
    }
    // The level's flow before a further cut: a new log on the bed, the button and the machine
    // camera shown again, the forklift parked.
    void prepareNextCut() {
        tl::GameObject& log = engine.world().createObject("tree");
        log.transform().setParent(&at("/Machine").transform(), false);
        at("/UI/Cut").setActive(true);
        at("/MachineCam").setActive(true);
        for (const char* p : {"/Forklift", "/ForkliftCam", "/UI/ForkliftControls"})
            at(p).setActive(false);
    }
    // Presses the cut button through its binding and runs one whole cut up to the end of the
    // pass (the frame in which the log goes), checking the chain's order on the way.
    void cutToEndOfPass(bool withLog = true) {
        const tl::OperationDesc* cut = cutter().type().operation("Cut");
        ASSERT_NE(cut, nullptr);
        cut->call(cutter(), 0);
        EXPECT_FALSE(shown("/UI/Cut"));
        EXPECT_TRUE(shown("/Machine/Dust"));

        frames(kTravel - 1);  // the carriage travels; the blade waits for it
        EXPECT_NE(saw(), kSawAtLog);
        EXPECT_EQ(blade(), kBladeUp);
        frames(1);
        EXPECT_EQ(saw(), kSawAtLog);

        frames(kBlade - 1);  // the blade goes down; the carriage waits for it
        EXPECT_NE(blade(), kBladeDown);
        EXPECT_EQ(saw(), kSawAtLog);
        frames(1);
        EXPECT_EQ(blade(), kBladeDown);

        frames(kTravel - 1);  // the cutting pass
        EXPECT_NE(saw(), kSawPassEnd);
        EXPECT_EQ(blade(), kBladeDown);
        EXPECT_EQ(hasLog(), withLog);
        EXPECT_TRUE(shown("/Machine/Dust"));
        frames(1);
        EXPECT_EQ(saw(), kSawPassEnd);
        EXPECT_FALSE(hasLog());
        EXPECT_FALSE(shown("/Machine/Dust"));
    }
    // From the end of the pass: the blade rises over 1 s, then the forklift takes over.
    void bladeUpAndHandOver() {
        EXPECT_EQ(handOver(), "0001");
        frames(kBlade - 1);
        EXPECT_NE(blade(), kBladeUp);
        EXPECT_EQ(handOver(), "0001");
        frames(1);
        EXPECT_EQ(blade(), kBladeUp);
        EXPECT_EQ(handOver(), "1110");
    }
};

TEST_F(WoodCutterTest, TheFirstCutShowsTheFirstBlocksAndHandsOverToTheForklift) {
    cutToEndOfPass();
    EXPECT_TRUE(shown("/Blocks1"));
    EXPECT_FALSE(shown("/Blocks2"));
    EXPECT_EQ(cutter().count, 1);
    bladeUpAndHandOver();
    EXPECT_FALSE(shown("/UI/Cut"));  // hidden until the level's flow shows it again
    frames(600);
    EXPECT_EQ(completions(), 0u);
}

TEST_F(WoodCutterTest, TheSecondCutCompletesTheLevelThreeSecondsAfterItsPass) {
    cutToEndOfPass();
    bladeUpAndHandOver();
    at("/Blocks1").setActive(false);  // the forklift has carried them away
    prepareNextCut();

    cutToEndOfPass();
    EXPECT_TRUE(shown("/Blocks2"));
    EXPECT_FALSE(shown("/Blocks1"));
    EXPECT_EQ(cutter().count, 2);
    bladeUpAndHandOver();  // the hand-over runs again, 1 s after the pass
    frames(180 - kBlade - 1);
    EXPECT_EQ(completions(), 0u);
    frames(1);
    EXPECT_EQ(completions(), 1u);
}

TEST_F(WoodCutterTest, AThirdCutShowsNoBlocksAndDoesNotCompleteAgain) {
    for (int i = 0; i < 2; ++i) {
        cutToEndOfPass();
        bladeUpAndHandOver();
        prepareNextCut();
    }
    frames(180);
    ASSERT_EQ(completions(), 1u);
    // Let a further completion through, to see whether the third cut asks for one.
    component<game::GameManager>("/Session").isCompleted = false;
    at("/Blocks1").setActive(false);
    at("/Blocks2").setActive(false);

    cutToEndOfPass();
    EXPECT_FALSE(shown("/Blocks1"));
    EXPECT_FALSE(shown("/Blocks2"));
    EXPECT_EQ(cutter().count, 3);
    bladeUpAndHandOver();
    frames(600);
    EXPECT_EQ(completions(), 1u);
}

TEST_F(WoodCutterTest, APassWithoutALogStillEnds) {
    engine.world().destroy(at("/Machine/tree"));
    frames(1);
    cutToEndOfPass(false);
    EXPECT_TRUE(shown("/Blocks1"));
    bladeUpAndHandOver();
}

}  // namespace
