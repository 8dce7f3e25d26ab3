// The forklift steps on the wood-cutting yard's forklift, through its fork panel or the
// "PalletHand" axis and the driving axes: the forks stop at the height asked for from above
// or below and stay there, a drive until something is seen ends when it is seen (and fails
// when it never is), and backing puts the forks, not the machine's middle, on the target.
// On a plain yard with the assembling task's pieces: the forks end their drive only once the
// piece rides on them, the carried piece only once its place has taken it, and points given
// in an object's frame turn with that object.
#include "bot/forklift_steps.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "bot/plan.h"
#include "bot/player_hands.h"
#include "bot/steering.h"
#include "platform/scene/game_object.h"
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

    bot::DriveOrder forklift() {
        bot::DriveOrder d;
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
    bot::DriveOrder back = forklift();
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
    bot::DriveOrder forksBack = forklift();
    forksBack.reverse = true;
    EXPECT_EQ(play({bot::driveForksTo(forksBack, bot::Target::at(goal), 20.0)}, 22.0),
              bot::Plan::State::Done);
    const tl::Vec3 fork = forkPoint();
    EXPECT_LT(std::hypot(fork.x - goal.x, fork.z - goal.z), 0.45f);
    EXPECT_GT(body.forward().x * nose.x + body.forward().z * nose.z, 0.8f);
}

// The pieces of the assembling task on a plain yard, apart from the cutting yard above.
namespace pieces {

// The forklift facing +Z at the origin; the rods of the assembling task on a rack 7 m ahead
// and turned, authored at their carried pose as the forks come in along the rack's +Z; their
// place 6 m to the right of the rack. `Frame` is an object turned a quarter round.
const char* kYard = R"(
scene: Yard
objects:
  - name: Ground
    position: [0, -0.5, 0]
    components: [{type: BoxCollider, size: [80, 1, 80]}]
  - name: Controls
    components:
      - {type: CarControls, steer: Horizontal, gas_brake: Vertical, handbrake: Handbrake}
  - prefab: prefabs/Forklift.yaml
    overrides:
      - components:
          - {type: VehicleController, canControl: true}
      - object: /Forklift/Mast/Carriage/ForkTrigger
        tag: Hand
        components:
          - {type: PickTrunFork, Arrow: ~, WoodCutterPlace: ~, FinalPlace: ~}
  - {name: Arrow}
  - {name: Mark, active: false}
  - name: Rack
    position: [1, 0, 7]
    rotation: [0, 20, 0]
    children:
      - name: Rods
        tag: WoodBlocks
        position: [-1.7786, 6.2726, -0.3373]
        rotation: [5.4113, -170.5886, -4.1518]
        components:
          - {type: BoxCollider, isTrigger: true, center: [-1.3129, -5.3872, -0.1264], size: [0.4, 0.4, 0.4]}
          - {type: PickROds, ShowDropPoint: /Mark, arrow: /Arrow}
        children:
          - {name: Looks, position: [-1.3129, -5.3872, -0.1264]}
  - {name: Placed, active: false}
  - name: Place
    position: [8, 2, 4]
    components:
      - {type: BoxCollider, isTrigger: true, size: [1, 4, 3]}
      - {type: Structure2, Duplicate: /Placed}
  - name: Frame
    position: [-6, 0, 2]
    rotation: [0, 90, 0]
)";

const std::string kForklift = "/Forklift";
const std::string kCarriage = "/Forklift/Mast/Carriage";
const std::string kCarried = "/Forklift/Mast/Carriage/ForkTrigger/Rods";

class YardStepsTest : public testing_support::GameSceneTest {
protected:
    void SetUp() override { loadText(kYard, "Yard"); }

    // Looks and acts before every frame, as the bot does, until the plan ends.
    bot::Plan::State play(bot::Steps steps, double seconds) {
        bot::Plan plan(std::move(steps));
        bot::BotView view{engine, hands, 0.0, kFrame};
        for (double t = 0.0; t < seconds; t += kFrame) {
            view.time = t;
            if (plan.tick(view) != bot::Plan::State::Running) break;
            frames(1);
        }
        hands.releaseAll();
        return plan.state();
    }

    bot::Step raiseForks() {
        return bot::holdUntilHeight("raise", bot::Control::onAxis("PalletHand", 1.f), kCarriage,
                                    0.665f, false, 5.0);
    }

    tl::Vec3 where(const std::string& path) { return at(path).transform().position(); }

    bot::PlayerHands hands{engine};
    bot::DriveOrder drive{kForklift, {}, {}, "Horizontal", "Vertical", false};
};

TEST_F(YardStepsTest, ThePieceIsTakenOntoTheForksAndThenIntoItsPlace) {
    bot::DriveOrder forks = drive;
    forks.tool = kCarriage;
    forks.tuning.tolerance = 0.3f;
    bot::DriveOrder carry = drive;
    carry.tool = kCarried + "/Looks";
    carry.tuning.tolerance = 0.3f;
    bot::Steps steps{raiseForks(), bot::forkUnder(forks, "/Rack/Rods/Looks", kCarried, 20.0)};
    ASSERT_EQ(play(steps, 25.0), bot::Plan::State::Done);
    EXPECT_EQ(at(kCarried).transform().parent(),
              &at("/Forklift/Mast/Carriage/ForkTrigger").transform());
    EXPECT_FALSE(at("/Placed").activeSelf());

    ASSERT_EQ(play({bot::setInPlace(carry, "/Place", 30.0)}, 35.0), bot::Plan::State::Done);
    EXPECT_TRUE(at("/Placed").activeSelf());
    EXPECT_FALSE(at(kCarried).activeSelf());
}

TEST_F(YardStepsTest, ForksThatStayLowReachThePieceButDoNotEndTheStep) {
    bot::DriveOrder forks = drive;
    forks.tool = kCarriage;
    forks.tuning.tolerance = 0.3f;
    EXPECT_EQ(play({bot::forkUnder(forks, "/Rack/Rods/Looks", kCarried, 15.0)}, 20.0),
              bot::Plan::State::Failed);
    // It went all the way in under the piece and stopped there, the piece still on its rack.
    EXPECT_LT(bot::groundDistance(where(kCarriage), where("/Rack/Rods/Looks")), 0.5f);
    EXPECT_EQ(at("/Rack/Rods").transform().parent(), &at("/Rack").transform());
}

TEST_F(YardStepsTest, APointOfAFrameTurnsWithItsObject) {
    bot::DriveOrder order = drive;
    order.tuning.tolerance = 0.5f;
    // A quarter turn puts the frame's (0, 0, -4) at 4 m along world -X from it.
    ASSERT_EQ(play({bot::driveToFrame(order, {"/Frame", {0.f, 0.f, -4.f}}, 30.0)}, 35.0),
              bot::Plan::State::Done);
    EXPECT_LT(bot::groundDistance(where(kForklift), {-10.f, 0.f, 2.f}), 0.5f);
}

TEST_F(YardStepsTest, PassingByAPointEndsOnTheWayWithoutStopping) {
    bot::DriveOrder order = drive;
    order.tuning.tolerance = 1.f;
    const tl::Vec3 start = where(kForklift);
    ASSERT_EQ(play({bot::passBy(order, {"/Frame", {0.f, 0.f, 12.f}}, 30.0)}, 35.0),
              bot::Plan::State::Done);
    // The frame's (0, 0, 12) is at (6, 0, 2); the machine is there and still rolling.
    EXPECT_LT(bot::groundDistance(where(kForklift), {6.f, 0.f, 2.f}), 1.f);
    frames(1);
    const tl::Vec3 after = where(kForklift);
    frames(6);
    EXPECT_GT(bot::groundDistance(where(kForklift), after), 0.05f);
    EXPECT_GT(bot::groundDistance(after, start), 3.f);
}

}  // namespace pieces

}  // namespace
