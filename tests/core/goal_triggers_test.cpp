// Goal triggers, through the physics world's real trigger reports.
#include <gtest/gtest.h>

#include "core/Checkpoint.h"
#include "core/CheckpointController.h"
#include "core/GameManager.h"
#include "core/Level06GameComplete.h"
#include "core/LookAtTargetController.h"
#include "platform/anim/animator.h"
#include "support/session_scene.h"

namespace {

// A session controller with its panels, a movable kinematic probe and the test's volumes.
std::string sceneWith(const std::string& volumes, const std::string& probeTag) {
    // The parts are joined as text, so the volumes must be indented as further entries of the same
    // object list. The probe waits at y = 50, far above volumes centred on y = 0, and so enters
    // nothing on loading.
    return testing_support::kSessionObjects + R"(
  - name: Probe
    tag: )" +
           probeTag + R"(
    position: [0, 50, 0]
    components:
      - {type: RigidBody, isKinematic: true}
      - {type: BoxCollider, size: [0.5, 0.5, 0.5]}
      - type: Animator
)" + volumes;
}

// Puts the blocks 10 apart along x, each 2 wide, so the probe meets one at a time: Block2 reaches
// from x = 9 to 11. Names count from 1, while the indices used by the tests count from 0.
std::string blocks(int n) {
    std::string s;
    for (int i = 0; i < n; ++i) {
        s += "  - name: Block" + std::to_string(i + 1) + "\n    position: [" +
             std::to_string(i * 10) + ", 0, 0]\n    components:\n" +
             "      - {type: BoxCollider, isTrigger: true, size: [2, 2, 2]}\n" +
             "      - {type: Level06GameComplete}\n";
    }
    return s;
}

// A hazard at z = 20 and the machine's boarding volume at z = 40.
const std::string kWorkerVolumes = R"(
  - name: Hazard
    position: [0, 0, 20]
    components:
      - {type: BoxCollider, isTrigger: true, size: [2, 2, 2]}
      - {type: HumanDetecter}
  - name: Machine
    position: [0, 0, 40]
    components:
      - {type: BoxCollider, isTrigger: true, size: [2, 2, 2]}
      - {type: PlayerDetection, EnterV_Button: /EnterButton}
  - name: EnterButton
    active: false
)";

class GoalTriggers : public testing_support::GameSceneTest {
protected:
    // Moves the probe into a volume for two steps, then out again.
    void touch(tl::Vec3 at) {
        // Moving out again matters as much as moving in: a probe left inside would make no new
        // entry the next time the same volume is touched. The frames after each move let the
        // physics world notice it.
        at_("/Probe").transform().setPosition(at);
        frames(3);
        at_("/Probe").transform().setPosition({0.f, 50.f, 0.f});
        frames(3);
    }
    // The parameter of touch() hides the inherited at(), so touch() reaches the lookup by this
    // name.
    tl::GameObject& at_(const std::string& p) { return at(p); }
};

TEST_F(GoalTriggers, FourHandEntriesCompleteTheLevelOneAndAHalfSecondsLater) {
    struct Case {
        std::vector<int> entries;  // block index of each entry
        bool completes;
    };
    const Case cases[] = {
        {{0, 1, 2, 3}, true},
        {{0, 0, 1, 1}, true},  // two entries into one block count twice
        {{0, 1, 2}, false},
    };
    // The count is static, yet each case expects it to equal its own entries. It must therefore
    // start from 0 with each loaded scene: the third case expects 3, not 11.
    for (const Case& c : cases) {
        loadText(sceneWith(blocks(4), "Hand"));
        frames(1);
        engine.log().mark();
        for (int b : c.entries) touch({b * 10.f, 0.f, 0.f});
        EXPECT_EQ(game::Level06GameComplete::CountBlock, static_cast<int>(c.entries.size()));
        frames(80);  // 6 frames after the last entry have already passed: 1.5 s is 90 frames
        EXPECT_EQ(engine.log().countSinceMark("Level Complete Fun"), 0u);
        // At most 86 frames have passed since the last entry by now, short of the 90. These 20
        // bring it to about 106, so a due completion must have happened.
        frames(20);
        EXPECT_EQ(engine.log().countSinceMark("Level Complete Fun"), c.completes ? 1u : 0u);
        if (c.completes) {
            // Copies the first four lines logged after the mark. The running counts must come
            // first and in order, with no other line between them.
            std::vector<std::string> counts(
                engine.log().lines().begin() +
                    static_cast<std::ptrdiff_t>(engine.log().markIndex()),
                engine.log().lines().begin() +
                    static_cast<std::ptrdiff_t>(engine.log().markIndex() + 4));
            EXPECT_EQ(counts, (std::vector<std::string>{"1", "2", "3", "4"}));
        }
    }
}

TEST_F(GoalTriggers, OtherTagsChangeNothing) {
    const std::string volumes = blocks(1) + kWorkerVolumes;
    loadText(sceneWith(volumes, "Untagged"));
    frames(1);
    // The stops are Block1 at z = 0, the hazard at 20 and the machine at 40.
    for (float z : {0.f, 20.f, 40.f}) touch({0.f, 0.f, z});
    // Waits as long as the completion delay, so that an ending wrongly started by a touch has time
    // to show.
    frames(90);
    EXPECT_EQ(game::Level06GameComplete::CountBlock, 0);
    EXPECT_FALSE(component<game::GameManager>("/Session").isOver);
    EXPECT_FALSE(at("/EnterButton").activeSelf());
}

TEST_F(GoalTriggers, WorkerAtTheMachineAndInAHazard) {
    loadText(sceneWith(kWorkerVolumes, "HumanPlayer"));
    frames(1);
    // The machine comes first, while the session is still running; the hazard then ends it.
    touch({0.f, 0.f, 40.f});
    EXPECT_TRUE(at("/EnterButton").activeSelf());
    auto& animator = component<tl::Animator>("/Probe");
    // The flags are read from the probe's own animator: boarding changes the object that entered,
    // leaving it standing and not walking.
    EXPECT_TRUE(animator.getBool("Stand"));
    EXPECT_FALSE(animator.getBool("Walk"));
    engine.log().mark();
    touch({0.f, 0.f, 20.f});
    touch({0.f, 0.f, 20.f});  // repeated entries: the session ignores the later calls
    EXPECT_EQ(engine.log().countSinceMark("Game Over Fun"), 1u);
    EXPECT_TRUE(at("/Panels/Over").activeSelf());
}

TEST_F(GoalTriggers, HouseDropShowsTheHouseAndCompletesTwoSecondsAfterItStarts) {
    const std::string volumes = R"(
  - name: Drop
    position: [0, 0, 0]
    components:
      - {type: BoxCollider, isTrigger: true, size: [4, 4, 4]}
      - {type: Level09Drop, GreenHouse: /GreenHouse, OrigHouse: /House}
  - name: GreenHouse
  - name: House
    active: false
    components:
      - {type: Level07Complete, enabled: false}
)";
    loadText(sceneWith(volumes, "Connect"));
    frames(1);
    engine.log().mark();
    // Moved by hand, without touch(), because the load is switched off on arrival and is not to be
    // brought back out.
    at("/Probe").transform().setPosition({0.f, 0.f, 0.f});
    frames(3);
    EXPECT_TRUE(at("/House").activeSelf());
    EXPECT_FALSE(at("/GreenHouse").activeSelf());
    EXPECT_FALSE(at("/Probe").activeSelf());  // the carried load vanishes
    EXPECT_TRUE(engine.log().containsSinceMark("Level Complete"));
    // Three frames after the move the house is already swapped in, but the completion is still
    // pending. With the 120 frames below, 123 have passed, just over two seconds.
    EXPECT_EQ(engine.log().countSinceMark("Level Complete Fun"), 0u);
    frames(120);
    EXPECT_EQ(engine.log().countSinceMark("Level Complete Fun"), 1u);
}

TEST_F(GoalTriggers, CheckpointRouteRunsToItsEnd) {
    std::string volumes = R"(
  - name: Route
    components:
      - type: CheckpointController
        CheckpointsList: [/Checkpoints/C1, /Checkpoints/C2, /Checkpoints/C3]
        Arrow: /Arrow
  - name: Arrow
    components: [{type: LookAtTargetController, smooth: false}]
  - name: Checkpoints
    children:
)";
    // Puts C1, C2 and C3 at x = 10, 20 and 30, all at z = 5, which are the points touched below.
    for (int i = 1; i <= 3; ++i)
        volumes += "      - name: C" + std::to_string(i) + "\n        position: [" +
                   std::to_string(i * 10) + ", 0, 5]\n        components:\n" +
                   "          - {type: BoxCollider, isTrigger: true, size: [2, 2, 2]}\n" +
                   "          - {type: Checkpoint}\n";
    loadText(sceneWith(volumes, "Untagged"));
    frames(2);
    auto& route = component<game::CheckpointController>("/Route");
    // Writes one digit per checkpoint, 1 for active, so "010" means that C2 alone is showing.
    auto shown = [&] {
        std::string s;
        for (int i = 1; i <= 3; ++i)
            s += at("/Checkpoints/C" + std::to_string(i)).activeSelf() ? '1' : '0';
        return s;
    };
    EXPECT_EQ(shown(), "100");
    // The arrow looks along the way to the current checkpoint.
    tl::Vec3 f = at("/Arrow").transform().forward();
    // Two unit vectors have a dot product of 1 only when they point the same way. The expected
    // direction is the one from the origin to C1.
    EXPECT_NEAR(glm::dot(f, glm::normalize(tl::Vec3(10.f, 0.f, 5.f))), 1.f, 1e-4f);
    // Entering a hidden checkpoint is impossible: its volume is out of the world.
    engine.log().mark();
    touch({20.f, 0.f, 5.f});
    EXPECT_EQ(engine.log().countSinceMark("Activate"), 0u);
    EXPECT_EQ(route.CheckpointId, 0);
    touch({10.f, 0.f, 5.f});
    EXPECT_EQ(shown(), "010");
    // The same spot did nothing earlier; it counts now because reaching C1 has switched C2 on.
    touch({20.f, 0.f, 5.f});
    EXPECT_EQ(shown(), "001");
    touch({30.f, 0.f, 5.f});
    EXPECT_EQ(shown(), "000");
    EXPECT_FALSE(at("/Arrow").activeSelf());
    EXPECT_EQ(engine.log().countSinceMark("Activate"), 3u);
    // The id ends at 3, one past the last list index, so it cannot be used to look up a checkpoint
    // once the route is done.
    EXPECT_EQ(route.CheckpointId, 3);
}

}  // namespace
