// The worker's steps on the survey and hammering test scenes: walking by taps waits for the
// arrival, does not tap a point out of sight (off the screen, under a button), and taps
// again when a tap took the worker nowhere; walking onto a marker ends when its button
// shows; a button is clicked the set number of times, spaced, and only while it shows.
#include "bot/worker_steps.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "bot/player_hands.h"
#include "platform/camera/camera.h"
#include "platform/input/input.h"
#include "platform/time/clock.h"
#include "platform/ui/widgets.h"
#include "support/scene_fixture.h"
#include "vehicles/DetectTouch.h"
#include "vehicles/hController.h"

namespace {

const std::string kScenes = TIMBERLINE_SOURCE_DIR "/../tests/scenarios/scenes/";

class WorkerStepsTest : public testing_support::GameSceneTest {
protected:
    void loadScene(const std::string& file) {
        ASSERT_TRUE(engine.scenes().loadFileNow(kScenes + file)) << *engine.scenes().lastError();
        frames(30);  // the worker settles on the ground
    }
    // Looks and runs frames, as the bot does, until the step ends or `seconds` have passed.
    bot::StepState run(bot::Step& step, double seconds) {
        bot::BotView view{engine, hands, 0.0, kFrame};
        for (double t = 0.0; t < seconds; t += kFrame) {
            view.time = engine.clock().time();
            const bot::StepState state = step.tick(view);
            if (state != bot::StepState::Running) {
                step.finish(view);
                frames(1);
                return state;
            }
            frames(1);
        }
        step.finish(view);
        frames(1);  // the inputs it let go of reach the game
        return bot::StepState::Running;
    }
    float groundGap(const std::string& path, tl::Vec3 p) {
        const tl::Vec3 at = this->at(path).transform().position();
        return glm::distance(tl::Vec2(at.x, at.z), tl::Vec2(p.x, p.z));
    }
    float points() { return component<game::hController>("/Worker").countPoints; }

    bot::PlayerHands hands{engine};
};

TEST_F(WorkerStepsTest, WalkingByTapsArrivesAndAPointOutOfSightIsNotTapped) {
    loadScene("survey_level.yaml");
    bot::Step there = bot::walkByTapping("/Worker", bot::Target::at({3.f, 0.f, 0.f}), 0.3f, 10.0);
    ASSERT_EQ(run(there, 5.0), bot::StepState::Done);
    EXPECT_LT(groundGap("/Worker", {3.f, 0.f, 0.f}), 0.3f);
    EXPECT_LT(groundGap("/Marker", {3.f, 0.f, 0.f}), 0.05f);
    EXPECT_EQ(points(), 1.f);

    // The overhead camera shows 10 m above and below the middle: 25 m out along -z is off
    // the screen, and to the worker's right. It is not tapped; the worker turns to face it
    // and steps back (which, under a camera behind it, would bring it into sight).
    const tl::Vec3 far{3.f, 0.f, -25.f};
    bot::Step away = bot::walkByTapping("/Worker", bot::Target::at(far), 0.3f, 10.0);
    EXPECT_EQ(run(away, 2.0), bot::StepState::Running);
    EXPECT_LT(groundGap("/Marker", {3.f, 0.f, 0.f}), 0.05f);
    EXPECT_EQ(points(), 1.f);
    const tl::Transform& worker = at("/Worker").transform();
    EXPECT_GT(glm::dot(worker.forward(), glm::normalize(far - worker.position())), 0.97f);
    EXPECT_GT(groundGap("/Worker", far), 25.2f);
    EXPECT_FLOAT_EQ(engine.input().axis("Horizontal"), 0.f);  // let go at the end
    EXPECT_FLOAT_EQ(engine.input().axis("Vertical"), 0.f);
}

TEST_F(WorkerStepsTest, APointUnderAButtonIsTappedOnlyOnceTheButtonIsGone) {
    loadScene("survey_level.yaml");
    const tl::Vec3 point{0.f, 0.f, 4.f};
    const tl::Vec3 screen = tl::Camera::main()->worldToScreenPoint(point);
    tl::GameObject& button = object("Button");
    button.rect = tl::UiRect{screen.x - 50.f, screen.y - 50.f, 100.f, 100.f};
    button.addComponent<tl::Button>();
    bot::Step step = bot::walkByTapping("/Worker", bot::Target::at(point), 0.3f, 10.0);
    EXPECT_EQ(run(step, 1.0), bot::StepState::Running);
    EXPECT_EQ(points(), 0.f);
    EXPECT_FALSE(component<game::DetectTouch>("/Touch").isWalk);
    button.setActive(false);
    EXPECT_EQ(run(step, 5.0), bot::StepState::Done);
    EXPECT_EQ(points(), 1.f);
    EXPECT_LT(groundGap("/Worker", point), 0.3f);
}

TEST_F(WorkerStepsTest, ATapOverAShownControlDoesNotWalkTheWorker) {
    enum class Cover { Button, Slider, HiddenButton };
    struct Case {
        Cover cover;
        bool walks;
    };
    const Case cases[] = {
        {Cover::Button, false},
        {Cover::Slider, false},
        // A control that does not show takes no press: the tap reaches the ground.
        {Cover::HiddenButton, true},
    };
    for (const Case& c : cases) {
        loadScene("survey_level.yaml");
        const tl::Vec3 point{0.f, 0.f, 4.f};
        const tl::Vec3 screen = tl::Camera::main()->worldToScreenPoint(point);
        tl::GameObject& control = object("Control");
        control.rect = tl::UiRect{screen.x - 50.f, screen.y - 50.f, 100.f, 100.f};
        if (c.cover == Cover::Slider)
            control.addComponent<tl::Slider>();
        else
            control.addComponent<tl::Button>();
        if (c.cover == Cover::HiddenButton) control.setActive(false);
        EXPECT_EQ(hands.controlAt({screen.x, screen.y}), c.cover != Cover::HiddenButton);
        const float before = groundGap("/Worker", point);
        ASSERT_TRUE(hands.tapWorld(point));
        frames(120);
        const int cover = static_cast<int>(c.cover);
        EXPECT_EQ(groundGap("/Worker", point) < before - 1.f, c.walks) << cover;
    }
}

TEST_F(WorkerStepsTest, ATapTakenWhileTheWorkerWasBusyIsMadeAgain) {
    // Taps while the worker is on its way are ignored; the step's first tap lands in that
    // time, so only a second one gets the worker there.
    struct Case {
        double retapAfter;
        bot::StepState state;
    };
    for (const Case& c : {Case{0.75, bot::StepState::Done}, Case{100.0, bot::StepState::Running}}) {
        loadScene("survey_level.yaml");
        ASSERT_TRUE(hands.tapWorld({-3.f, 0.f, 0.f}));
        frames(2);
        bot::Step step = bot::walkByTapping("/Worker", bot::Target::at({0.f, 0.f, 4.f}), 0.3f, 10.0,
                                            c.retapAfter);
        EXPECT_EQ(run(step, 5.0), c.state) << c.retapAfter;
        EXPECT_EQ(groundGap("/Worker", {0.f, 0.f, 4.f}) < 0.3f, c.state == bot::StepState::Done)
            << c.retapAfter;
    }
}

TEST_F(WorkerStepsTest, WalkingOntoAMarkerEndsWhenItsButtonShows) {
    loadScene("hammering.yaml");
    bot::Step aside = bot::walkUntilShown("/Worker", bot::Target::at({-3.f, 0.f, 0.5f}),
                                          "/Hud/HammerButton", 10.0);
    EXPECT_EQ(run(aside, 4.0), bot::StepState::Running);  // the marker is not on the way
    EXPECT_FALSE(at("/Hud/HammerButton").activeInHierarchy());
    bot::Step onto = bot::walkUntilShown("/Worker", bot::Target::object("/ToolMarker"),
                                         "/Hud/HammerButton", 10.0);
    ASSERT_EQ(run(onto, 8.0), bot::StepState::Done);
    EXPECT_TRUE(at("/Hud/HammerButton").activeInHierarchy());
    EXPECT_FLOAT_EQ(engine.input().axis("Vertical"), 0.f);
    EXPECT_FLOAT_EQ(engine.input().axis("Horizontal"), 0.f);
}

TEST_F(WorkerStepsTest, AButtonIsClickedTheSetTimesSpacedAndOnlyWhileItShows) {
    loadText(R"(
scene: Panel
objects:
  - name: Strike
    rect: [0, 0, 100, 100]
    components:
      - type: Button
)");
    frames(1);
    std::vector<double> clicks;
    component<tl::Button>("/Strike").onClick.addListener(
        [&] { clicks.push_back(engine.clock().time()); });
    at("/Strike").setActive(false);
    bot::Step step = bot::clickTimes("/Strike", 4, 0.35, 10.0);
    EXPECT_EQ(run(step, 1.0), bot::StepState::Running);
    EXPECT_TRUE(clicks.empty());
    at("/Strike").setActive(true);
    ASSERT_EQ(run(step, 3.0), bot::StepState::Done);
    frames(1);
    ASSERT_EQ(clicks.size(), 4u);
    for (std::size_t i = 1; i < clicks.size(); ++i)
        EXPECT_GE(clicks[i] - clicks[i - 1], 0.35 - 1e-6) << i;
}

}  // namespace
