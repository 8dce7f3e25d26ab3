// The fork-lift steps on a real forklift: the forks end their drive only once the piece rides
// on them, the carried piece only once its place has taken it, and points given in an
// object's frame turn with that object.
#include "bot/yard_steps.h"

#include <gtest/gtest.h>

#include <string>

#include "bot/plan.h"
#include "bot/player_hands.h"
#include "bot/steering.h"
#include "platform/scene/game_object.h"
#include "platform/scene/transform.h"
#include "support/scene_fixture.h"

namespace {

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

}  // namespace
