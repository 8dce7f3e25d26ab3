// The fork's pick-up volume, the wood-cutting machine's intake and button, and the blocks'
// final place, over the physics world's real trigger reports.
#include <gtest/gtest.h>

#include <string>

#include "platform/anim/animator.h"
#include "platform/packages/vehicle_controller.h"
#include "platform/physics/rigid_body.h"
#include "support/session_scene.h"
#include "tasks/PickTrunFork.h"
#include "tasks/WoodCuttingBtn.h"

namespace {

using game::PickTrunFork;

// A load waiting high up at x.
std::string load(const std::string& name, const std::string& tag, int x, const std::string& size) {
    return "  - name: " + name + "\n" + (tag.empty() ? "" : "    tag: " + tag + "\n") +
           "    position: [" + std::to_string(x) + ", 50, 0]\n    components:\n" +
           "      - {type: RigidBody, isKinematic: true}\n" +
           "      - {type: BoxCollider, size: " + size + "}\n";
}

// A forklift (a weightless body without wheels) with its fork volume; loads (kinematic
// bodies, so a carried one stays a body of its own) waiting high up, one per x position; the
// machine's intake at z = 20 and the final place at z = -20.
const std::string kScene = testing_support::kSessionObjects + R"(
  - name: Forklift
    components:
      - {type: RigidBody, useGravity: false}
      - {type: VehicleController, canControl: true}
    children:
      - name: Chassis
        position: [0, 0, -2]
        components:
          - {type: BoxCollider, size: [1, 1, 1]}
      - name: Fork
        position: [0, 0.5, 1]
        components:
          - {type: BoxCollider, isTrigger: true, size: [1, 1, 1]}
          - type: PickTrunFork
            Arrow: /Markers/Arrow
            WoodCutterPlace: /Markers/AtMachine
            FinalPlace: /Markers/Final
  - name: Markers
    children:
      - {name: Arrow}
      - {name: AtMachine, active: false}
      - {name: Final, active: false}
)" + load("Rock", "", -10, "[0.3, 0.3, 0.3]") +
                           load("Trunk1", "trunk", 10, "[0.3, 0.3, 2]") +
                           load("Trunk2", "trunk", 20, "[0.3, 0.3, 2]") +
                           load("Wall", "SideWall", 30, "[0.3, 2, 2]") + R"(
  - name: Machine
    position: [0, 0, 20]
    components:
      - type: Animator
        enabled: false
    children:
      - name: Intake
        position: [0, 1, 0]
        rotation: [0, 30, 0]
        shape: {kind: box, size: [2, 1, 2]}
        components:
          - {type: BoxCollider, isTrigger: true, size: [2, 2, 2]}
          - type: DropTrunkWMachine
            WoodStartMachine: /UI/Cut
            SceneCamera: /MachineCam
            PivraLifter: /ForkliftCam
            ForkLifter: /Forklift
      - name: Wood
      - name: Blocks
        tag: WoodenBlocks
        active: false
        position: [3, 0.5, 0]
        components:
          - {type: BoxCollider, size: [0.5, 0.5, 0.5]}
  - name: MachineCam
    active: false
  - name: ForkliftCam
  - name: UI
    children:
      - name: Cut
        active: false
        components:
          - type: WoodCuttingBtn
            SceneCamera: /MachineCam
            PivraLifter: /ForkliftCam
            WoodCutter: /Machine
            Wood: /Machine/Wood
            WoodenBlocks: /Machine/Blocks
            ForkLifter: /Forklift
  - name: FinalPlace
    position: [0, 0, -20]
    components:
      - {type: BoxCollider, isTrigger: true, size: [3, 3, 3]}
      - type: DetctionCube
        point1: /FinalPlace/Point1
        point2: /FinalPlace/Point2
        PointWood1: /FinalPlace/Wood1
        PointWood2: /FinalPlace/Wood2
    children:
      - {name: Point1}
      - {name: Point2}
      - {name: Wood1, active: false}
      - {name: Wood2, active: false}
)" + load("MoreBlocks", "WoodenBlocks", 40, "[0.5, 0.5, 0.5]");

class ForkTask : public testing_support::SessionSceneTest {
protected:
    void SetUp() override {
        loadText(kScene);
        frames(3);  // past the first step's warning about the wheel-less forklift
    }
    // Puts the object into the fork volume and lets the trigger report it.
    void touchFork(const std::string& path) {
        at(path).transform().setPosition(at("/Forklift/Fork").transform().position());
        frames(3);
    }
    void driveTo(tl::Vec3 where) {
        at("/Forklift").transform().setPosition(where);
        frames(3);
    }
    tl::Transform& fork() { return at("/Forklift/Fork").transform(); }
};

TEST_F(ForkTask, EveryEntryLogsTheFlagAndOnlyAFreeForkTakesATrunk) {
    engine.log().mark();
    touchFork("/Rock");
    EXPECT_EQ(linesSinceMark(), (std::vector<std::string>{"false"}));
    EXPECT_EQ(at("/Rock").transform().parent(), nullptr);

    engine.log().mark();
    tl::Transform& trunk = at("/Trunk1").transform();
    touchFork("/Trunk1");
    EXPECT_EQ(linesSinceMark(), (std::vector<std::string>{"false", "true"}));
    EXPECT_TRUE(PickTrunFork::isFree);
    EXPECT_EQ(trunk.parent(), &fork());
    EXPECT_FALSE(at("/Markers/Arrow").activeSelf());
    EXPECT_TRUE(at("/Markers/AtMachine").activeSelf());
    EXPECT_FALSE(at("/Markers/Final").activeSelf());
    // It glides into place over a second.
    frames(20);
    EXPECT_GT(glm::distance(trunk.localPosition(), tl::Vec3(1.2f, -0.46f, 0.03f)), 0.05f);
    frames(40);
    EXPECT_TRUE(tl::approxEqual(trunk.localPosition(), {1.2f, -0.46f, 0.03f}));
    EXPECT_LT(tl::angleBetween(trunk.localRotation(), tl::fromEuler({175.314f, 174.004f, 85.034f})),
              1e-2f);

    // A second trunk and a side wall find the fork taken.
    engine.log().mark();
    touchFork("/Trunk2");
    touchFork("/Wall");
    EXPECT_EQ(at("/Trunk2").transform().parent(), nullptr);
    EXPECT_EQ(at("/Wall").transform().parent(), nullptr);
    EXPECT_FALSE(engine.log().containsSinceMark("SideWall"));
    EXPECT_FALSE(at("/Markers/Final").activeSelf());
    // Blocks are taken whatever the flag holds; the flag stays.
    touchFork("/MoreBlocks");
    EXPECT_EQ(at("/Forklift/Fork/MoreBlocks").transform().parent(), &fork());
    EXPECT_TRUE(at("/Markers/Final").activeSelf());
    EXPECT_TRUE(PickTrunFork::isFree);
    frames(60);
    EXPECT_TRUE(tl::approxEqual(at("/Forklift/Fork/MoreBlocks").transform().localPosition(),
                                {0.77f, 0.48f, 0.04f}));
    // A trunk leaving while the flag is set logs it.
    engine.log().mark();
    at("/Trunk2").transform().setPosition({20.f, 50.f, 0.f});
    frames(3);
    EXPECT_EQ(engine.log().countSinceMark("true"), 1u);
}

TEST_F(ForkTask, AFreeForkTakesASideWallWithoutTakingTheFlag) {
    engine.log().mark();
    touchFork("/Wall");
    EXPECT_EQ(linesSinceMark(), (std::vector<std::string>{"false", "SideWall"}));
    EXPECT_EQ(at("/Forklift/Fork/Wall").transform().parent(), &fork());
    EXPECT_TRUE(at("/Markers/Final").activeSelf());
    EXPECT_TRUE(at("/Markers/Arrow").activeSelf());
    EXPECT_FALSE(PickTrunFork::isFree);
    frames(60);
    tl::Transform& wall = at("/Forklift/Fork/Wall").transform();
    EXPECT_TRUE(tl::approxEqual(wall.localPosition(), {0.01f, 4.76f, -0.86f}));
    EXPECT_LT(tl::angleBetween(wall.localRotation(), tl::fromEuler({-0.038f, -91.79101f, -0.038f})),
              1e-2f);
}

TEST_F(ForkTask, TheFlagIsSharedAndStartsClearWithEveryPlayOfALevel) {
    // The house-building task's placing volumes clear it; reading it sees the fork's value.
    touchFork("/Trunk1");
    EXPECT_TRUE(PickTrunFork::isFree);
    PickTrunFork::isFree = false;  // as a house-building placing volume does
    tl::Transform& second = at("/Trunk2").transform();
    touchFork("/Trunk2");
    EXPECT_EQ(second.parent(), &fork());
    // A replay builds the fork again: free to take a trunk.
    EXPECT_TRUE(PickTrunFork::isFree);
    loadText(kScene);
    EXPECT_FALSE(PickTrunFork::isFree);
    frames(1);
    touchFork("/Trunk1");
    EXPECT_EQ(at("/Forklift/Fork/Trunk1").transform().parent(), &fork());
}

TEST_F(ForkTask, TrunkIntoTheMachineTheCutAndTheBlocksToTheirPlaceCompleteTheLevel) {
    touchFork("/Trunk1");
    frames(60);
    engine.log().mark();
    driveTo({0.f, 0.5f, 19.f});  // the carried trunk reaches the intake
    tl::Transform& trunk = at("/Machine/Intake/Trunk1").transform();
    tl::Transform& intake = at("/Machine/Intake").transform();
    EXPECT_FALSE(at("/Forklift").activeSelf());
    EXPECT_EQ(component<tl::RigidBody>("/Forklift").constraints, tl::Constraints::FreezeAll);
    EXPECT_FALSE(component<tl::VehicleController>("/Forklift").canControl);
    EXPECT_FALSE(at("/Machine/Intake").shape.has_value());
    EXPECT_TRUE(tl::approxEqual(trunk.position(), intake.position()));
    EXPECT_LT(
        tl::angleBetween(trunk.rotation(), intake.rotation() * tl::angleAxis(90.f, tl::kRight)),
        1e-3f);
    EXPECT_TRUE(at("/MachineCam").activeSelf());
    EXPECT_FALSE(at("/ForkliftCam").activeSelf());
    EXPECT_TRUE(at("/UI/Cut").activeSelf());
    frames(7);  // the scale tweens take 0.1 s
    EXPECT_TRUE(tl::approxEqual(trunk.localScale(), {61.9578f, 31.21092f, 113.349f}));

    // The cut, pressed twice within its 3 seconds.
    auto& button = component<game::WoodCuttingBtn>("/UI/Cut");
    button.OnClickBtn();
    EXPECT_TRUE(component<tl::Animator>("/Machine").enabled());
    frames(60);
    button.OnClickBtn();
    frames(119);  // 2.98 s after the first press
    EXPECT_TRUE(at("/Machine/Wood").activeSelf());
    EXPECT_FALSE(at("/Forklift").activeSelf());
    frames(2);
    EXPECT_FALSE(at("/Machine/Wood").activeSelf());
    EXPECT_TRUE(at("/Machine/Blocks").activeSelf());
    EXPECT_TRUE(at("/Forklift").activeSelf());
    EXPECT_TRUE(component<tl::VehicleController>("/Forklift").canControl);
    EXPECT_EQ(component<tl::RigidBody>("/Forklift").constraints, tl::Constraints::None);
    EXPECT_FALSE(component<tl::Animator>("/Machine").enabled());
    EXPECT_FALSE(at("/UI/Cut").activeSelf());
    EXPECT_FALSE(at("/MachineCam").activeSelf());
    EXPECT_TRUE(at("/ForkliftCam").activeSelf());
    // The second press's sequence went with the button: its steps do not run again.
    at("/MachineCam").setActive(true);
    frames(90);
    EXPECT_TRUE(at("/MachineCam").activeSelf());
    at("/MachineCam").setActive(false);

    // The forklift takes the blocks and drives them to their place.
    driveTo({3.f, 0.f, 19.f});  // the fork reaches the blocks beside the machine
    tl::Transform& blocks = at("/Forklift/Fork/Blocks").transform();
    frames(60);
    EXPECT_TRUE(tl::approxEqual(blocks.localPosition(), {0.77f, 0.48f, 0.04f}));
    driveTo({0.f, 0.f, -21.f});
    EXPECT_FALSE(blocks.gameObject().activeSelf());
    EXPECT_FALSE(at("/FinalPlace/Point1").activeSelf());
    EXPECT_FALSE(at("/FinalPlace/Point2").activeSelf());
    EXPECT_TRUE(at("/FinalPlace/Wood1").activeSelf());
    EXPECT_TRUE(at("/FinalPlace/Wood2").activeSelf());
    EXPECT_EQ(engine.log().countSinceMark("Level Complete Fun"), 0u);
    // More blocks arriving start another wait; the session ignores the later completion.
    tl::GameObject& more = at("/MoreBlocks");
    more.transform().setPosition({0.f, 0.f, -20.f});
    frames(115);
    EXPECT_EQ(engine.log().countSinceMark("Level Complete Fun"), 0u);
    frames(10);
    EXPECT_EQ(engine.log().countSinceMark("Level Complete Fun"), 1u);
    EXPECT_FALSE(more.activeSelf());
    frames(60);
    EXPECT_EQ(engine.log().countSinceMark("Level Complete Fun"), 1u);
}

TEST_F(ForkTask, OtherCollidersChangeNothingAtTheMachineAndTheFinalPlace) {
    at("/Rock").transform().setPosition({0.f, 1.f, 20.f});
    frames(3);
    at("/Trunk2").setTag("Untagged");
    driveTo({0.f, 0.f, -20.f});
    EXPECT_TRUE(at("/Forklift").activeSelf());
    EXPECT_FALSE(at("/UI/Cut").activeSelf());
    EXPECT_TRUE(at("/FinalPlace/Point1").activeSelf());
    EXPECT_TRUE(at("/Forklift").activeSelf());
}

}  // namespace
