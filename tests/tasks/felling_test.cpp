// Tree felling: on foot with the axe, and with the tree-cutter's head, through real trigger
// reports and frames.
#include <gtest/gtest.h>

#include "core/GameManager.h"
#include "platform/anim/animator.h"
#include "platform/physics/collider.h"
#include "platform/physics/rigid_body.h"
#include "platform/scene/game_object.h"
#include "platform/sequence/scheduler.h"
#include "support/scene_objects.h"
#include "support/session_scene.h"
#include "tasks/AxeBtnClick.h"
#include "tasks/DetectionTrees.h"
#include "tasks/SwingAxe.h"
#include "vehicles/HumanController.h"

namespace {

using testing_support::kSessionObjects;

// The worker (moved by the test) with its hand; the axe on the ground at x = 5; the tool
// marker at z = 5; one tree marker at z = 10 in front of a tree at z = 12 whose centre of mass
// leans to +z, so once freed it tips away from the worker into the counter volume.
const std::string kOnFoot = kSessionObjects + R"(
  - name: Ground
    position: [0, -0.5, 0]
    components: [{type: BoxCollider, size: [100, 1, 100]}]
)" + testing_support::kWorkerObject +
                            R"(
  - name: Axe
    tag: Axe
    position: [5, 0.1, 0]
    components: [{type: BoxCollider, isTrigger: true, size: [0.1, 0.1, 0.8]}]
  - name: ToolMarker
    position: [0, 0, 5]
    shape: {kind: cylinder, size: [1, 0.05, 1]}
    components:
      - {type: BoxCollider, isTrigger: true, size: [1, 2, 1], center: [0, 1, 0]}
      - {type: PickRodBtn, AxeBtn: /AxeButton}
  - name: AxeButton
    active: false
    components:
      - {type: AxeBtnClick, HumanPlayer: /Worker, Axe: /Axe, ParentHand: /Worker/Hand, cubes: /Markers}
  - name: Markers
    active: false
    children:
      - name: TreeMarker
        position: [0, 0, 10]
        rotation: [0, 30, 0]
        shape: {kind: cylinder, size: [1, 0.05, 1]}
        components:
          - {type: BoxCollider, isTrigger: true, size: [1, 2, 1], center: [0, 1, 0]}
          - {type: CutTree, CutTreeBtn: /SwingButton}
  - name: SwingButton
    active: false
    components: [{type: SwingAxe, HumanPlayer: /Worker}]
  - name: Tree
    position: [0, 2, 12]
    components:
      - {type: RigidBody, mass: 200, constraints: all, centerOfMass: [0, 1, 0.6]}
    children:
      - name: Trunk
        tag: CuttedTreeTrunk
        components: [{type: BoxCollider, size: [0.4, 4, 0.4]}]
  - name: TreeHit
    position: [0, 1, 11.5]
    components:
      - {type: BoxCollider, isTrigger: true, size: [0.6, 0.6, 0.6]}
      - {type: AxeDetection, RigidTree: /Tree, HumanPlayer: /Worker}
  - name: Counter
    position: [0, 0.5, 15]
    components:
      - {type: BoxCollider, isTrigger: true, size: [3, 1, 3]}
      - {type: AxeCutTreeScript}
)";

class Felling : public testing_support::SessionSceneTest {
protected:
    tl::GameObject& worker() { return at("/Worker"); }
    tl::Animator& animator() { return component<tl::Animator>("/Worker"); }
    game::HumanController& walking() { return component<game::HumanController>("/Worker"); }
    tl::RigidBody& workerBody() { return component<tl::RigidBody>("/Worker"); }
    void walkTo(tl::Vec3 p) {
        worker().transform().setPosition(p);
        frames(3);
    }
};

TEST_F(Felling, TheWorkerTakesTheAxeStandsAtATreeSwingsAndTheTreeFallsFiveSecondsAfterTheHit) {
    loadText(kOnFoot);
    frames(1);
    // Tool marker: the worker stops there and the pick-up button appears, once.
    walkTo({0.f, 0.f, 5.f});
    EXPECT_FALSE(at("/ToolMarker").activeSelf());
    EXPECT_FALSE(at("/ToolMarker").shape.has_value());
    EXPECT_FALSE(walking().enabled());
    EXPECT_TRUE(animator().getBool("Stand"));
    EXPECT_FALSE(animator().getBool("Walk"));
    EXPECT_TRUE(at("/AxeButton").activeSelf());
    // Not held there: the body is left as the walking left it.
    EXPECT_FALSE(tl::hasAll(workerBody().constraints, tl::Constraints::FreezePosition));

    // The axe glides from the ground into the hand over 0.7 s.
    component<game::AxeBtnClick>("/AxeButton").onClickAxeBtn();
    EXPECT_TRUE(at("/Markers").activeSelf());
    EXPECT_TRUE(walking().enabled());
    EXPECT_FALSE(at("/AxeButton").activeSelf());
    tl::Transform& axe = at("/Worker/Hand/Axe").transform();
    EXPECT_EQ(axe.parent(), &at("/Worker/Hand").transform());
    frames(21);
    const float halfWay = glm::distance(axe.localPosition(), tl::Vec3(0.221f, -0.023f, 0.493f));
    EXPECT_GT(halfWay, 0.05f);
    frames(21);
    EXPECT_LT(glm::distance(axe.localPosition(), tl::Vec3(0.221f, -0.023f, 0.493f)), 1e-4f);
    tl::Quat want = tl::fromEuler({-74.467f, 152.346f, 211.101f});
    EXPECT_NEAR(std::abs(glm::dot(axe.localRotation(), want)), 1.f, 1e-5f);

    // Tree marker: the worker is set on the marker's pose and held.
    walkTo({0.3f, 0.f, 9.8f});
    EXPECT_FALSE(at("/Markers/TreeMarker").activeSelf());
    EXPECT_TRUE(at("/SwingButton").activeSelf());
    EXPECT_FALSE(walking().enabled());
    EXPECT_LT(glm::distance(worker().transform().position(), tl::Vec3(0.f, 0.f, 10.f)), 1e-4f);
    EXPECT_NEAR(worker().transform().eulerAngles().y, 30.f, 1e-3f);
    EXPECT_EQ(workerBody().constraints, tl::Constraints::FreezeAll);
    EXPECT_FALSE(animator().getBool("AxeSwing"));

    component<game::SwingAxe>("/SwingButton").OnAxeSwing();
    EXPECT_TRUE(animator().getBool("AxeSwing"));
    EXPECT_FALSE(animator().getBool("Stand"));
    EXPECT_FALSE(animator().getBool("Walk"));
    EXPECT_FALSE(at("/SwingButton").activeSelf());

    // The hit: the volume is brought onto the axe (the swing would carry the axe into it).
    auto& hitVolume = component<tl::BoxCollider>("/TreeHit");
    auto& tree = component<tl::RigidBody>("/Tree");
    at("/TreeHit").transform().setPosition(axe.position());
    int hitFrames = 0;
    while (hitVolume.enabled() && hitFrames < 5) {
        frames(1);
        ++hitFrames;
    }
    ASSERT_FALSE(hitVolume.enabled());  // one hit per tree
    frames(299);
    EXPECT_EQ(tree.constraints, tl::Constraints::FreezeAll);
    EXPECT_FALSE(walking().enabled());
    frames(1);
    EXPECT_EQ(tree.constraints, tl::Constraints::None);
    EXPECT_TRUE(walking().enabled());
    EXPECT_TRUE(animator().getBool("Stand"));
    EXPECT_FALSE(animator().getBool("AxeSwing"));
    // The worker keeps the freeze the marker put on it.
    EXPECT_EQ(workerBody().constraints, tl::Constraints::FreezeAll);

    // Freed, the tree tips over under gravity, lands on the ground and is counted.
    engine.log().mark();
    frames(240);
    tl::Transform& t = at("/Tree").transform();
    EXPECT_LT(glm::dot(t.up(), tl::Vec3(0.f, 1.f, 0.f)), 0.3f);
    EXPECT_GT(t.position().z, 12.f);
    EXPECT_GT(t.position().y, 0.f);  // on the ground, not through it
    EXPECT_LT(glm::length(tree.velocity()), 0.5f);
    EXPECT_TRUE(engine.log().containsSinceMark("1"));
}

TEST_F(Felling, MarkersActOnceAndOnlyForTheWorker) {
    loadText(kOnFoot);
    frames(1);
    worker().setTag("Untagged");
    walkTo({0.f, 0.f, 5.f});
    EXPECT_TRUE(at("/ToolMarker").activeSelf());
    EXPECT_FALSE(at("/AxeButton").activeSelf());
    EXPECT_TRUE(walking().enabled());
    worker().setTag("HumanPlayer");
    walkTo({0.f, 0.f, -20.f});
    walkTo({0.f, 0.f, 5.f});
    EXPECT_FALSE(at("/ToolMarker").activeSelf());
    // Acted once: the worker walking again and coming back finds nothing there.
    walking().setEnabled(true);
    at("/AxeButton").setActive(false);
    walkTo({0.f, 0.f, -20.f});
    walkTo({0.f, 0.f, 5.f});
    EXPECT_FALSE(at("/AxeButton").activeSelf());
    EXPECT_TRUE(walking().enabled());
}

// A counter volume and a kinematic trunk the test moves in and out.
const std::string kCounter = kSessionObjects + R"(
  - name: Log
    tag: CuttedTreeTrunk
    position: [0, 50, 0]
    components:
      - {type: RigidBody, isKinematic: true}
      - {type: BoxCollider, size: [0.5, 0.5, 3]}
  - name: Counter
    components:
      - {type: BoxCollider, isTrigger: true, size: [3, 1, 3]}
      - {type: AxeCutTreeScript}
)";

TEST_F(Felling, TheFourthCountedTrunkCompletesSevenSecondsLaterAndAFifthOnlyCounts) {
    loadText(kCounter);
    frames(1);
    engine.log().mark();
    tl::Transform& log = at("/Log").transform();
    auto enterAndLeave = [&](const std::string& count) {
        log.setPosition({0.f, 0.f, 0.f});
        EXPECT_TRUE(framesUntilLog(count)) << count;
        log.setPosition({0.f, 50.f, 0.f});
    };
    // The same trunk leaving and entering again counts again.
    for (const char* n : {"1", "2", "3"}) {
        enterAndLeave(n);
        frames(3);
    }
    const std::size_t sequencesBefore = engine.sequences().liveCount();
    enterAndLeave("4");
    EXPECT_EQ(engine.sequences().liveCount(), sequencesBefore + 1);
    frames(60);
    log.setPosition({0.f, 0.f, 0.f});
    frames(3);
    log.setPosition({0.f, 50.f, 0.f});
    EXPECT_EQ(engine.sequences().liveCount(), sequencesBefore + 1);  // the fifth starts nothing
    EXPECT_EQ(linesSinceMark(), (std::vector<std::string>{"1", "2", "3", "4", "5"}));
    // 63 frames have passed since the fourth; 7 s is 420.
    frames(356);
    EXPECT_EQ(completions(), 0u);
    frames(1);
    EXPECT_EQ(completions(), 1u);
}

// Four machine-felling volumes in a row along x, each with its trunk pivot, and the cutting
// head: a kinematic trigger the test moves.
std::string machineFelling() {
    std::string s = kSessionObjects + R"(
  - name: Saw
    tag: TreeCutter
    position: [0, 50, 0]
    components:
      - {type: RigidBody, isKinematic: true}
      - {type: BoxCollider, isTrigger: true, size: [0.5, 0.5, 0.5]}
)";
    for (int i = 0; i < 4; ++i) {
        const std::string n = std::to_string(i + 1);
        const std::string x = std::to_string(i * 10);
        s += "  - name: Trunk" + n + "\n    position: [" + x + ", 0.8, 0]\n" + "  - name: Tree" +
             n + "\n    position: [" + x + ", 1, 0]\n    components:\n" +
             "      - {type: BoxCollider, isTrigger: true, size: [1, 2, 1]}\n" +
             "      - {type: DetectionTrees, TrunkParent: /Trunk" + n + "}\n";
    }
    return s;
}

class MachineFelling : public testing_support::SessionSceneTest {
protected:
    void cut(int tree) {
        at("/Saw").transform().setPosition({tree * 10.f, 1.f, 0.f});
        frames(3);
        at("/Saw").transform().setPosition({0.f, 50.f, 0.f});
        frames(3);
    }
};

TEST_F(MachineFelling, ThreeCutsCloseTheirVolumesAndTheFourthCompletesThreeSecondsLater) {
    loadText(machineFelling());
    frames(1);
    engine.log().mark();
    for (int i = 0; i < 3; ++i) {
        cut(i);
        EXPECT_FALSE(at("/Tree" + std::to_string(i + 1)).activeSelf());
    }
    EXPECT_EQ(linesSinceMark(),
              (std::vector<std::string>{"CutTree", "1", "CutTree", "2", "CutTree", "3"}));
    // The trunk tips over within a second, to (99, 0, 0).
    frames(60);
    tl::Quat felled = tl::fromEuler({99.f, 0.f, 0.f});
    EXPECT_NEAR(std::abs(glm::dot(at("/Trunk1").transform().rotation(), felled)), 1.f, 1e-5f);

    engine.log().mark();
    at("/Saw").transform().setPosition({30.f, 1.f, 0.f});
    ASSERT_TRUE(framesUntilLog("4"));
    at("/Saw").transform().setPosition({0.f, 50.f, 0.f});
    EXPECT_EQ(game::DetectionTrees::countCuttedTreeTrunk, 4);
    frames(179);
    EXPECT_TRUE(at("/Tree4").activeSelf());  // open during the wait
    EXPECT_EQ(completions(), 0u);
    frames(1);
    EXPECT_EQ(completions(), 1u);
    EXPECT_FALSE(at("/Tree4").activeSelf());
}

TEST_F(MachineFelling, ACutDuringTheWaitCountsAgainAndTheSessionIgnoresTheSecondCompletion) {
    loadText(machineFelling());
    frames(1);
    for (int i = 0; i < 4; ++i) cut(i);
    engine.log().mark();
    cut(3);
    EXPECT_EQ(linesSinceMark(), (std::vector<std::string>{"CutTree", "5"}));
    frames(180);
    EXPECT_EQ(completions(), 1u);
    EXPECT_TRUE(component<game::GameManager>("/Session").isCompleted);
    EXPECT_FALSE(at("/Tree4").activeSelf());
}

TEST_F(MachineFelling, AReplayCountsItsTreesFromZeroAndCompletesAgain) {
    loadText(machineFelling());
    frames(1);
    for (int i = 0; i < 2; ++i) cut(i);
    loadText(machineFelling(), "Replay");
    frames(1);
    EXPECT_EQ(game::DetectionTrees::countCuttedTreeTrunk, 0);
    engine.log().mark();
    for (int i = 0; i < 4; ++i) cut(i);
    EXPECT_FALSE(at("/Tree3").activeSelf());
    frames(180);
    EXPECT_EQ(completions(), 1u);
}

}  // namespace
