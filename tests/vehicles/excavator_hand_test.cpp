// The trunk grapple over real trigger reports, and the free-turning tree excavator.
#include <gtest/gtest.h>

#include <charconv>
#include <string>

#include "platform/anim/animator.h"
#include "platform/input/input.h"
#include "platform/scene/transform.h"
#include "support/scene_fixture.h"
#include "support/scene_objects.h"
#include "vehicles/ExcavatorHand.h"
#include "vehicles/TreeExcavatorController.h"

namespace {

using game::ExcavatorHand;

// The grapple at the origin on a kinematic arm; trunks wait far away, one per x position.
std::string grappleScene(int trunks) {
    std::string s = R"(
objects:
)" + testing_support::kGrappleArmObject +
                    R"(
  - name: Rock
    tag: Untagged
    position: [0, 50, 0]
    components:
      - {type: RigidBody, isKinematic: true}
      - {type: BoxCollider, size: [0.3, 0.3, 0.3]}
)";
    for (int i = 1; i <= trunks; ++i)
        s += "  - name: Trunk" + std::to_string(i) + "\n    tag: trunk\n    position: [" +
             std::to_string(i * 10) + ", 50, 0]\n    components:\n" +
             "      - {type: RigidBody, isKinematic: true}\n" +
             "      - {type: BoxCollider, size: [0.3, 0.3, 2]}\n";
    return s;
}

class Grapple : public testing_support::GameSceneTest {
protected:
    // Puts the object into the grapple's volume and lets the trigger report it.
    void touch(const std::string& path) {
        at(path).transform().setPosition({0.2f, 0.f, 0.f});
        frames(3);
    }
    tl::Animator& fingers() { return component<tl::Animator>("/Arm/Fingers"); }
};

TEST_F(Grapple, ClosesOnAFreeTrunkAndCarriesItIntoItsHold) {
    loadText(grappleScene(1));
    frames(1);
    EXPECT_EQ(ExcavatorHand::CountTrunksPicked, 0);
    EXPECT_TRUE(ExcavatorHand::isFree);
    touch("/Trunk1");
    EXPECT_EQ(ExcavatorHand::CountTrunksPicked, 1);
    EXPECT_FALSE(ExcavatorHand::isFree);
    EXPECT_TRUE(fingers().enabled());
    EXPECT_TRUE(fingers().getBool("Close"));
    EXPECT_FALSE(fingers().getBool("Open"));
    tl::Transform& trunk = at("/Arm/Grapple/Trunk1").transform();
    // Both tweens run together over one second.
    frames(60);
    EXPECT_TRUE(tl::approxEqual(trunk.localPosition(), {0.048f, 0.319f, -0.403f}));
    EXPECT_LT(
        tl::angleBetween(trunk.localRotation(), tl::fromEuler({206.089f, 158.069f, 88.6229f})),
        1e-2f);
    // It rides with the arm.
    at("/Arm").transform().setPosition({0.f, 0.f, 5.f});
    frames(1);
    EXPECT_NEAR(trunk.position().z - at("/Arm/Grapple").transform().position().z, -0.403f, 1e-4f);
}

TEST_F(Grapple, IgnoresOtherTagsAndTrunksWhileHolding) {
    loadText(grappleScene(2));
    frames(1);
    touch("/Rock");
    EXPECT_EQ(ExcavatorHand::CountTrunksPicked, 0);
    EXPECT_TRUE(ExcavatorHand::isFree);
    EXPECT_FALSE(fingers().enabled());
    touch("/Trunk1");
    touch("/Trunk2");
    EXPECT_EQ(ExcavatorHand::CountTrunksPicked, 1);
    EXPECT_EQ(at("/Trunk2").transform().parent(), nullptr);
}

TEST_F(Grapple, TakesFourTrunksAPlayAndCountsTheFifthWithoutTakingIt) {
    loadText(grappleScene(5));
    frames(1);
    for (int i = 1; i <= 5; ++i) {
        const std::string trunk = "/Trunk" + std::to_string(i);
        touch(trunk);
        EXPECT_EQ(ExcavatorHand::CountTrunksPicked, i);
        tl::GameObject& t = at(i <= 4 ? "/Arm/Grapple" + trunk : trunk);
        EXPECT_EQ(t.transform().parent() != nullptr, i <= 4) << i;
        EXPECT_EQ(ExcavatorHand::isFree, i > 4) << i;
        // The trailer takes it over: the trunk goes and the grapple is free again.
        t.setActive(false);
        ExcavatorHand::isFree = true;
        fingers().setBool("Open", true);
        fingers().setBool("Close", false);
        frames(2);
    }
    EXPECT_FALSE(fingers().getBool("Close"));  // the fifth did not close the fingers

    // Playing the level again builds a new grapple that starts from no trunks.
    ExcavatorHand::isFree = false;
    loadText(grappleScene(1));
    EXPECT_EQ(ExcavatorHand::CountTrunksPicked, 0);
    EXPECT_TRUE(ExcavatorHand::isFree);
    frames(1);
    touch("/Trunk1");
    EXPECT_EQ(ExcavatorHand::CountTrunksPicked, 1);
}

const char* kTreeExcavator = R"(
objects:
  - name: Upper
    rotation: [20, 0, 0]
    components:
      - type: TreeExcavatorController
        MainArm: /Upper/MainArm
        BodyRotateSpeed: 30
        ArmRotateSpeed: 20
    children:
      - name: MainArm
)";

class TreeExcavator : public testing_support::GameSceneTest {
protected:
    void SetUp() override {
        loadText(kTreeExcavator);
        frames(1);
    }
    tl::Transform& upper() { return at("/Upper").transform(); }
    tl::Transform& arm() { return at("/Upper/MainArm").transform(); }
    game::TreeExcavatorController& controller() {
        return component<game::TreeExcavatorController>("/Upper");
    }
};

TEST_F(TreeExcavator, BodyTurnsFreelyAboutItsOwnUpAxisAtItsSpeed) {
    const tl::Vec3 up = upper().up();  // tilted by 20 degrees: its own axis, not the world's
    const tl::Quat start = upper().rotation();
    // A positive value turns the negative way; a partial one at full speed; past a whole turn.
    engine.input().setAxis("BodyRotate", 0.3f);
    frames(780);  // 13 s: 390 degrees
    EXPECT_TRUE(tl::approxEqual(upper().up(), up));
    tl::Quat expected = start * tl::angleAxis(-390.f, tl::kUp);
    EXPECT_LT(tl::angleBetween(upper().rotation(), expected), 0.05f);
    engine.input().setAxis("BodyRotate", -1.f);
    frames(60);
    expected = start * tl::angleAxis(-360.f, tl::kUp);
    EXPECT_LT(tl::angleBetween(upper().rotation(), expected), 0.05f);
    EXPECT_TRUE(tl::approxEqual(arm().localEulerAngles(), tl::Vec3(0.f)));
}

TEST_F(TreeExcavator, ArmTurnsAboutItsForwardAxisAndLogsItsAngleGoingOneWay) {
    engine.log().mark();
    engine.input().setAxis("MoveMainArm", -1.f);
    frames(30);  // 0.5 s: +10 degrees
    EXPECT_NEAR(arm().localEulerAngles().z, 10.f, 1e-3f);
    EXPECT_FLOAT_EQ(controller().Angle, arm().localEulerAngles().z);
    ASSERT_EQ(logLines().size() - engine.log().markIndex(), 30u);
    char text[32];
    const char* end = std::to_chars(text, text + sizeof text, controller().Angle).ptr;
    EXPECT_EQ(logLines().back(), std::string(text, static_cast<std::size_t>(end - text)));

    engine.log().mark();
    engine.input().setAxis("MoveMainArm", 0.5f);
    frames(60);  // 1 s back: -10 degrees, read 350; no log and Angle stays
    EXPECT_NEAR(arm().localEulerAngles().z, 350.f, 1e-3f);
    EXPECT_NEAR(controller().Angle, 10.f, 1e-3f);
    EXPECT_EQ(logLines().size(), engine.log().markIndex());
    EXPECT_TRUE(tl::approxEqual(upper().localEulerAngles(), tl::Vec3(20.f, 0.f, 0.f)));
}

}  // namespace
