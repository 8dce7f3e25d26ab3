// The forklift steps on the wood-cutting yard's forklift, through its fork panel or the
// "PalletHand" axis and the driving axes: the forks stop at the height asked for from above
// or below and stay there, a drive until something is seen ends when it is seen (and fails
// when it never is), and backing puts the forks, not the machine's middle, on the target.
#include "bot/forklift_steps.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "bot/player_hands.h"
#include "platform/scene/transform.h"
#include "platform/time/clock.h"
#include "support/scene_fixture.h"

namespace {

const std::string kYard = TIMBERLINE_SOURCE_DIR "/../tests/scenarios/scenes/fork_cutting.yaml";
const std::string kCarriage = "/Forklift/Mast/Carriage";
constexpr float kForkReach = 1.7f;

class ForkliftStepsTest : public testing_support::GameSceneTest {
protected:
    void SetUp() override {
        ASSERT_TRUE(engine.scenes().loadFileNow(kYard, "ForkCutting"))
            << *engine.scenes().lastError();
        frames(2);
    }

    // Looks before every frame, as the bot does, until the plan ends or `seconds` of game
    // time have passed.
    bot::Plan::State play(bot::Steps steps, double seconds) {
        bot::Plan plan(std::move(steps));
        double last = engine.clock().time();
        const double end = last + seconds;
        while (plan.state() == bot::Plan::State::Running && engine.clock().time() < end) {
            const double now = engine.clock().time();
            bot::BotView view{engine, hands, now, now - last};
            last = now;
            if (plan.tick(view) != bot::Plan::State::Running) hands.releaseAll();
            frames();
        }
        return plan.state();
    }

    float forkHeight() { return at(kCarriage).transform().localPosition().y; }

    tl::Vec3 forkPoint() {
        const tl::Transform& t = at("/Forklift").transform();
        return t.position() + t.forward() * kForkReach;
    }

    bot::ForkDrive forklift() {
        bot::ForkDrive d;
        d.machine = "/Forklift";
        d.reach = kForkReach;
        d.tuning.tolerance = 0.4f;
        d.tuning.maxSpeed = 3.f;
        return d;
    }

    bot::PlayerHands hands{engine};
};

TEST_F(ForkliftStepsTest, TheForksStopAtTheHeightAskedForWithEitherControlAndStayThere) {
    const bot::ForkOrder panel{kCarriage, bot::Control::onScreen("/UI/ForkLifterControls/ForksUp"),
                               bot::Control::onScreen("/UI/ForkLifterControls/ForksDown")};
    const bot::ForkOrder axis{kCarriage, bot::Control::onAxis("PalletHand", 1.f),
                              bot::Control::onAxis("PalletHand", -1.f)};
    struct Case {
        const char* how;
        bot::ForkOrder order;
        float height;
    };
    // Up from the bottom, further up, back down past the start, down to the bottom stop.
    const Case cases[] = {
        {"panel", panel, 0.6f}, {"panel", panel, 1.5f}, {"panel", panel, 0.1f},
        {"axis", axis, 1.2f},   {"axis", axis, 0.4f},   {"axis", axis, -0.2f},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(play({bot::forksTo(c.order, c.height, 10.0)}, 12.0), bot::Plan::State::Done)
            << c.how << " to " << c.height;
        // Within the tolerance, less the early let-go, and one physics step of travel.
        EXPECT_NEAR(forkHeight(), c.height, 0.07f) << c.how << " to " << c.height;
        const float stopped = forkHeight();
        frames(30);
        EXPECT_FLOAT_EQ(forkHeight(), stopped) << c.how << ": a control is still held";
    }
}

TEST_F(ForkliftStepsTest, ADriveUntilSomethingIsSeenEndsThenAndFailsWhenItNeverComes) {
    // Onto the trunk lying across the way: done when its arrow goes, with the trunk taken.
    EXPECT_EQ(play({bot::driveForksUntil(forklift(), bot::Target::object("/Trunk"),
                                         bot::Sight{"/Markers/Arrow", false}, 20.0)},
                   25.0),
              bot::Plan::State::Done);
    EXPECT_EQ(at("/Forklift/Mast/Carriage/ForkTrigger/Trunk").transform().parent(),
              &at("/Forklift/Mast/Carriage/ForkTrigger").transform());
    EXPECT_FALSE(at("/Markers/Arrow").activeInHierarchy());
    // Let go: the forklift rolls to a stop.
    frames(180);
    const tl::Vec3 parked = at("/Forklift").transform().position();
    frames(30);
    EXPECT_LT(glm::length(at("/Forklift").transform().position() - parked), 0.01f);

    // The final place's marker does not show for a trunk: the step times out.
    bot::Plan::State state =
        play({bot::driveForksUntil(forklift(), bot::Target::at({0.f, 0.f, 1.f}),
                                   bot::Sight{"/Markers/AtFinalPlace", true}, 4.0)},
             6.0);
    EXPECT_EQ(state, bot::Plan::State::Failed);
}

TEST_F(ForkliftStepsTest, BackingPutsTheForksOnTheTargetAndAStraightMoveGoesAlongTheNose) {
    const tl::Transform& body = at("/Forklift").transform();
    const tl::Vec3 start = body.position();
    const tl::Vec3 nose = body.forward();
    bot::ForkDrive back = forklift();
    back.reach = 0.f;
    back.reverse = true;
    back.tuning.tolerance = 0.2f;
    EXPECT_EQ(play({bot::moveStraight(back, 2.f, 10.0)}, 12.0), bot::Plan::State::Done);
    const tl::Vec3 moved = body.position() - start;
    EXPECT_NEAR(moved.x * nose.x + moved.z * nose.z, -2.f, 0.25f);
    EXPECT_LT(std::abs(moved.x * nose.z - moved.z * nose.x), 0.2f);

    // A point behind the forks: backed onto it, the forks end there and the nose still
    // points the way it did (the machine did not turn round to drive at it).
    const tl::Vec3 goal = forkPoint() - nose * 4.f + tl::Vec3{0.25f, 0.f, 0.f};
    bot::ForkDrive forksBack = forklift();
    forksBack.reverse = true;
    EXPECT_EQ(play({bot::driveForksTo(forksBack, bot::Target::at(goal), 20.0)}, 22.0),
              bot::Plan::State::Done);
    const tl::Vec3 fork = forkPoint();
    EXPECT_LT(std::hypot(fork.x - goal.x, fork.z - goal.z), 0.45f);
    EXPECT_GT(body.forward().x * nose.x + body.forward().z * nose.z, 0.8f);
}

}  // namespace
