// The bot's steps for work on foot: walking onto a marker goes by what the marker does (its
// button shows), waits while the marker is hidden, and lets go of the stick when it ends;
// a tree counts as down only once it leans past the given angle.
#include "bot/worker_steps.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "bot/player_hands.h"
#include "platform/input/input.h"
#include "platform/physics/rigid_body.h"
#include "platform/scene/game_object.h"
#include "platform/scene/transform.h"
#include "platform/time/clock.h"
#include "support/scene_fixture.h"

namespace {

// The worker at the origin facing +Z; the axe marker ahead and off to the right, so the
// worker must turn before it walks; a tree marker, hidden with its group; a tree held
// upright, whose centre of mass leans over.
const char* const kClearing = R"(
scene: Clearing
objects:
  - name: Ground
    position: [0, -0.5, 0]
    components: [{type: BoxCollider, size: [60, 1, 60]}]
  - prefab: prefabs/Worker.yaml
    name: Worker
  - name: ToolMarker
    position: [3, 0, 4]
    components:
      - {type: BoxCollider, isTrigger: true, size: [1.2, 2, 1.2], center: [0, 1, 0]}
      - {type: PickRodBtn, AxeBtn: /Hud/AxeButton}
  - name: Markers
    active: false
    children:
      - name: Marker1
        position: [-2, 0, 2]
        components:
          - {type: BoxCollider, isTrigger: true, size: [1.2, 2, 1.2], center: [0, 1, 0]}
          - {type: CutTree, CutTreeBtn: /Hud/SwingButton}
  - name: Hud
    children:
      - {name: AxeButton, active: false, rect: [1080, 560, 160, 80], components: [{type: Button}]}
      - {name: SwingButton, active: false, rect: [1080, 560, 160, 80], components: [{type: Button}]}
  - name: Tree
    position: [10, 2.5, 10]
    components:
      - {type: RigidBody, mass: 300, constraints: all, centerOfMass: [0, 1, 0.5]}
      - {type: BoxCollider, size: [0.4, 5, 0.4]}
)";

class FellingStepsTest : public testing_support::GameSceneTest {
protected:
    // Looks and runs frames until the step is no longer running or `seconds` have passed.
    bot::StepState run(bot::Step& step, double seconds) {
        bot::StepState state = bot::StepState::Running;
        for (int i = 0; i < static_cast<int>(seconds * 60.0); ++i) {
            bot::BotView view{engine, hands, engine.clock().time(), kFrame};
            state = step.tick(view);
            if (state != bot::StepState::Running) return state;
            frames(1);
        }
        return state;
    }
    void finish(bot::Step& step) {
        bot::BotView view{engine, hands, engine.clock().time(), kFrame};
        step.finish(view);
    }

    bot::PlayerHands hands{engine};
};

TEST_F(FellingStepsTest, WalkingOntoAMarkerEndsWhenItsButtonShowsAndLetsGoOfTheStick) {
    loadText(kClearing);
    frames(1);
    bot::Step step =
        bot::walkUntilShown("/Worker", bot::Target::object("/ToolMarker"), "/Hud/AxeButton", 10.0);
    // 5 m away at 2 m/s, after a turn of about 37 degrees at 90 degrees a second.
    ASSERT_EQ(run(step, 5.0), bot::StepState::Done);
    EXPECT_TRUE(at("/Hud/AxeButton").activeInHierarchy());
    EXPECT_FALSE(at("/ToolMarker").activeInHierarchy());
    // The marker stops the worker where it entered, at its rim, not at its centre.
    const tl::Vec3 p = at("/Worker").transform().position();
    const float off = std::hypot(p.x - 3.f, p.z - 4.f);
    EXPECT_GT(off, 0.3f);
    EXPECT_LT(off, 1.2f);
    EXPECT_NE(step.report().find("error"), std::string::npos);
    finish(step);
    frames(1);
    EXPECT_EQ(engine.input().axis("Vertical"), 0.f);
    EXPECT_EQ(engine.input().axis("Horizontal"), 0.f);
}

TEST_F(FellingStepsTest, WalkingOntoAHiddenMarkerWaitsForItToShow) {
    loadText(kClearing);
    frames(1);
    bot::Step step = bot::walkUntilShown("/Worker", bot::Target::object("/Markers/Marker1"),
                                         "/Hud/SwingButton", 20.0);
    EXPECT_EQ(run(step, 1.0), bot::StepState::Running);
    const tl::Vec3 still = at("/Worker").transform().position();
    EXPECT_NEAR(still.x, 0.f, 1e-3f);
    EXPECT_NEAR(still.z, 0.f, 1e-3f);
    // Shown as the axe's pick-up would show it: the worker walks there and is set on it.
    at("/Markers").setActive(true);
    ASSERT_EQ(run(step, 5.0), bot::StepState::Done);
    const tl::Vec3 p = at("/Worker").transform().position();
    EXPECT_NEAR(p.x, -2.f, 0.05f);
    EXPECT_NEAR(p.z, 2.f, 0.05f);
    // A worker that is gone fails the step.
    bot::Step lost = bot::walkUntilShown("/Nobody", bot::Target::object("/Markers/Marker1"),
                                         "/Hud/Nothing", 5.0);
    EXPECT_EQ(run(lost, 0.1), bot::StepState::Failed);
}

TEST_F(FellingStepsTest, ATreeIsDownOnlyOnceItLeansPastTheAngle) {
    loadText(kClearing);
    frames(1);
    bot::Step step = bot::waitUntilFallen("/Tree", 60.f, 10.0);
    EXPECT_EQ(run(step, 1.0), bot::StepState::Running);
    component<tl::RigidBody>("/Tree").clearConstraints();
    ASSERT_EQ(run(step, 5.0), bot::StepState::Done);
    const tl::Vec3 up = at("/Tree").transform().up();
    EXPECT_LT(up.y, 0.5f);  // cos 60
    EXPECT_NE(step.report().find("leaning"), std::string::npos);
    bot::Step none = bot::waitUntilFallen("/NoTree", 60.f, 5.0);
    EXPECT_EQ(run(none, 0.1), bot::StepState::Failed);
}

}  // namespace
