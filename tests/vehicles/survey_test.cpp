// Tap-to-walk: taps through the main camera mark destinations on layer 9, the survey walker
// walks them and hands over to the level's main controls; the boarding button ends the level.
#include <gtest/gtest.h>

#include "core/GameManager.h"
#include "platform/anim/animator.h"
#include "platform/camera/camera.h"
#include "platform/ui/ui_events.h"
#include "platform/ui/widgets.h"
#include "support/scene_fixture.h"
#include "vehicles/DetectTouch.h"
#include "vehicles/EnterVehicleEvent.h"
#include "vehicles/hController.h"
#include "vehicles/touchScript.h"

namespace {

// A camera looks straight down on a layer-9 surface over the ground. A crate (layer 0) and a wall
// stand on it, an invisible trigger volume covers part of it. The worker surveys three points, then
// the level handler brings up the HUD (the pause button stands for it).
const char* kScene = R"(
objects:
  - name: Session
    components:
      - {type: GameManager, pnLevelComplete: /Panels/Complete, pnGamePlay: /Panels/Play,
         pnGameOver: /Panels/Over, pnPause: /Panels/Pause, nextButton: /Panels/Complete/Next}
  - name: Panels
    children:
      - {name: Play}
      - {name: Complete, active: false, children: [{name: Next}]}
      - {name: Over, active: false}
      - {name: Pause, active: false}
  - name: Eye
    position: [0, 30, 0]
    rotation: [90, 0, 0]
    components: [{type: Camera}]
  - name: Ground
    position: [0, -0.6, 0]
    components: [{type: BoxCollider, size: [60, 1, 60]}]
  - name: Surface
    layer: 9
    position: [0, -0.05, 0]
    components: [{type: BoxCollider, size: [60, 0.1, 60]}]
  - name: Crate
    position: [-6, 0.5, 0]
    components: [{type: BoxCollider}]
  - name: Wall
    position: [0, 1.5, -6]
    components: [{type: BoxCollider, size: [8, 3, 0.5]}]
  - name: Volume
    position: [6, 1, 6]
    components: [{type: BoxCollider, isTrigger: true, size: [4, 2, 4]}]
  - name: Level
    components:
      - {type: LevelHandler, PauseBtn: /Hud/Pause}
  - name: Hud
    children:
      - {name: Pause, active: false}
      - name: Debug
        components: [{type: Label}]
      - name: FillParent
        children:
          - name: Fill
            components: [{type: Image, fillAmount: 0}]
      - {name: Message}
  - name: Touch
    components:
      - {type: DetectTouch, particles: /Marker, any: /Hud/Debug}
  - name: Marker
  - {name: Cutscene}
  - {name: CutsceneCamera}
  - name: Worker
    tag: HumanPlayer
    components:
      - {type: RigidBody, mass: 70, constraints: rotation}
      - {type: CapsuleCollider, radius: 0.35, height: 1.8, center: [0, 0.9, 0]}
      - type: Animator
      - type: hController
        moveSpeed: 5
        fillBar: /Hud/FillParent/Fill
        totalSurveyPoints: 3
        levelManager: /Level
        positionParticles: /Marker
        Cutscene: /Cutscene
        touchSurface: /Surface
        cameraCutscene: /CutsceneCamera
        fillbarParent: /Hud/FillParent
        messageBox: /Hud/Message
)";

class SurveyTest : public testing_support::GameSceneTest {
protected:
    void SetUp() override {
        loadText(kScene);
        frames(30);  // the worker settles on the ground
    }
    game::DetectTouch& detector() { return component<game::DetectTouch>("/Touch"); }
    game::hController& walker() { return component<game::hController>("/Worker"); }
    tl::Transform& worker() { return at("/Worker").transform(); }
    tl::Animator& animator() { return component<tl::Animator>("/Worker"); }
    std::string& debugText() { return component<tl::Label>("/Hud/Debug").text; }
    float fill() { return component<tl::Image>("/Hud/FillParent/Fill").fillAmount; }

    // A press where `world` shows on screen, seen by the next frame.
    void tap(tl::Vec3 world) {
        tl::Vec3 screen = tl::Camera::main()->worldToScreenPoint(world);
        engine.input().pressPointer({screen.x, screen.y});
        frames(1);
        engine.input().releasePointer();
    }
    // Runs frames until the walker has taken the pending destination (at most `limit`).
    int walkUntilReached(int limit = 600) {
        int n = 0;
        while (!detector().reached && n < limit) {
            frames(1);
            ++n;
        }
        return n;
    }
};

TEST_F(SurveyTest, ThreeArrivalsFillTheBarAndHandOverOnceTwoAndAHalfSecondsLater) {
    const tl::Vec3 points[] = {{5.f, 0.f, 0.f}, {5.f, 0.f, -4.f}, {0.f, 0.f, -4.f}};
    int i = 0;
    for (tl::Vec3 p : points) {
        tap(p);
        EXPECT_FALSE(detector().reached);
        EXPECT_TRUE(detector().isWalk);
        frames(2);
        EXPECT_TRUE(animator().getBool("Walk"));
        EXPECT_FALSE(animator().getBool("Stand"));
        walkUntilReached();
        ++i;
        EXPECT_TRUE(tl::approxEqual(worker().position(), detector().positionTogo));
        EXPECT_NEAR(worker().position().x, p.x, 1e-3f);
        EXPECT_NEAR(worker().position().z, p.z, 1e-3f);
        EXPECT_EQ(walker().countPoints, static_cast<float>(i));
        EXPECT_FLOAT_EQ(fill(), i / 3.f);
        EXPECT_FALSE(animator().getBool("Walk"));
        EXPECT_TRUE(animator().getBool("Stand"));
        // It walked looking where it went, and upright.
        EXPECT_GT(glm::dot(worker().up(), tl::kUp), 0.99999f);
    }
    // 2.5 seconds (150 frames) after the third arrival, plus the hand-over's one frame.
    frames(149);
    EXPECT_FALSE(at("/Hud/Pause").activeSelf());
    EXPECT_TRUE(at("/Surface").activeSelf());
    frames(1);
    for (const char* p :
         {"/Marker", "/Cutscene", "/Surface", "/CutsceneCamera", "/Hud/FillParent", "/Hud/Message"})
        EXPECT_FALSE(at(p).activeSelf()) << p;
    frames(1);
    EXPECT_TRUE(at("/Hud/Pause").activeSelf());

    // Later arrivals do not hand over again.
    at("/Hud/Pause").setActive(false);
    at("/Surface").setActive(true);
    frames(2);
    tap({0.f, 0.f, 3.f});
    walkUntilReached();
    EXPECT_EQ(walker().countPoints, 4.f);
    frames(200);
    EXPECT_FALSE(at("/Hud/Pause").activeSelf());
}

TEST_F(SurveyTest, ATapWhileADestinationIsPendingOnlyRewritesTheText) {
    tap({10.f, 0.f, 0.f});
    frames(10);
    const tl::Vec3 marker = at("/Marker").transform().position();
    debugText() = "";
    tap({-3.f, 0.f, 5.f});
    EXPECT_EQ(debugText(), "Raycast hitted");
    EXPECT_EQ(at("/Marker").transform().position(), marker);
    EXPECT_NEAR(detector().positionTogo.x, 10.f, 1e-3f);
    walkUntilReached();
    EXPECT_NEAR(worker().position().x, 10.f, 1e-3f);
    EXPECT_EQ(walker().countPoints, 1.f);
}

TEST_F(SurveyTest, APressOnAButtonOverTheSurfaceIsNotATap) {
    // A button drawn over the surface where (5, 0, 0) shows: a press on it reaches the scene's
    // pointer, at the button's centre, as every press does.
    const tl::Vec3 under{5.f, 0.f, 0.f};
    const tl::Vec3 screen = tl::Camera::main()->worldToScreenPoint(under);
    tl::GameObject& button = object("Button");
    button.rect = tl::UiRect{screen.x - 40.f, screen.y - 40.f, 80.f, 80.f};
    button.addComponent<tl::Button>();
    // Clicked as a scenario or the bot does, and pressed as the desktop pointer does.
    engine.ui().queue(tl::UiEvents::Kind::Click, button);
    frames(1);
    EXPECT_TRUE(engine.input().pointerPressed());
    EXPECT_TRUE(detector().reached);
    EXPECT_FALSE(detector().isWalk);
    engine.input().pressPointer({screen.x, screen.y}, true);
    engine.input().releasePointer();
    frames(1);
    EXPECT_TRUE(detector().reached);
    EXPECT_FALSE(detector().isWalk);
    frames(30);
    EXPECT_EQ(walker().countPoints, 0.f);
    // The same spot tapped on the world is a tap.
    tap(under);
    EXPECT_FALSE(detector().reached);
    EXPECT_TRUE(detector().isWalk);
    EXPECT_NEAR(detector().positionTogo.x, under.x, 1e-2f);
}

TEST_F(SurveyTest, OnlyLayerNineTakesATapAndInvisibleVolumesLetItThrough) {
    const tl::Vec3 start = worker().position();
    // The crate's top, the wall's top, and the ground where the surface is switched off.
    at("/Surface").setActive(false);
    frames(2);
    for (tl::Vec3 p :
         {tl::Vec3(-6.f, 1.f, 0.f), tl::Vec3(0.f, 3.f, -6.f), tl::Vec3(3.f, -0.1f, 0.f)}) {
        debugText() = "";
        tap(p);
        EXPECT_EQ(debugText(), "Raycast hitted");
        EXPECT_TRUE(detector().reached);
        EXPECT_FALSE(detector().isWalk);
    }
    at("/Surface").setActive(true);
    frames(30);
    EXPECT_LT(glm::distance(tl::Vec2(worker().position().x, worker().position().z),
                            tl::Vec2(start.x, start.z)),
              1e-4f);
    EXPECT_EQ(walker().countPoints, 0.f);
    // A press that meets nothing changes nothing.
    at("/Eye").transform().setEulerAngles({-90.f, 0.f, 0.f});
    debugText() = "";
    engine.input().pressPointer({640.f, 360.f});
    frames(1);
    EXPECT_EQ(debugText(), "");
    at("/Eye").transform().setEulerAngles({90.f, 0.f, 0.f});
    // The ground under the trigger volume takes the tap.
    tap({6.f, 0.f, 6.f});
    EXPECT_FALSE(detector().reached);
    EXPECT_NEAR(detector().positionTogo.y, 0.f, 1e-4f);
    EXPECT_NEAR(detector().positionTogo.x, 6.f, 1e-3f);
}

TEST_F(SurveyTest, ADestinationBehindAWallIsGivenUpAndTheNextTapIsTaken) {
    tap({0.f, 0.f, -10.f});
    const int n = walkUntilReached();
    EXPECT_LT(n, 600);
    EXPECT_EQ(walker().countPoints, 0.f);
    EXPECT_GT(worker().position().z, -6.f + 0.25f + 0.35f - 0.05f);  // held by the wall
    EXPECT_TRUE(animator().getBool("Stand"));
    tap({3.f, 0.f, 0.f});
    EXPECT_FALSE(detector().reached);
    walkUntilReached();
    EXPECT_EQ(walker().countPoints, 1.f);
}

TEST_F(SurveyTest, TheTwinDetectorMovesItsOwnMarkerAndNothingFollowsIt) {
    auto& twin = *at("/Touch").addComponent<game::touchScript>();
    twin.particles = &at("/Cutscene");
    twin.any = &component<tl::Label>("/Hud/Debug");
    frames(1);
    EXPECT_EQ(game::touchScript::instance_touchScript, &twin);
    tap({4.f, 0.f, 2.f});
    EXPECT_NEAR(at("/Cutscene").transform().position().x, 4.f, 1e-3f);
    EXPECT_FALSE(twin.reached);
    EXPECT_TRUE(twin.isWalk);
    // The walker follows DetectTouch alone, which took the same tap.
    EXPECT_EQ(game::DetectTouch::instance_DetectTouch, &detector());
    walkUntilReached();
    EXPECT_EQ(walker().countPoints, 1.f);
    EXPECT_FALSE(twin.reached);  // nothing sets the twin ready again
}

TEST_F(SurveyTest, BoardingHidesTheWorkerAndCompletesTheLevelOnce) {
    auto& board = *at("/Hud").addComponent<game::EnterVehicleEvent>();
    board.HumanPlayer = &at("/Worker");
    engine.log().mark();
    board.EnterVehicleClick();
    board.EnterVehicleClick();
    EXPECT_FALSE(at("/Worker").activeSelf());
    EXPECT_TRUE(game::GameManager::Instance->isCompleted);
    EXPECT_EQ(engine.log().countSinceMark("Level Complete Fun"), 1u);
    frames(1);
    EXPECT_TRUE(at("/Panels/Complete").activeSelf());
}

}  // namespace
