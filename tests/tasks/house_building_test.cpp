// House building: hammering on foot, and assembling the structure with a machine's hand and
// its pick-up volume, through real trigger reports and frames.
#include <gtest/gtest.h>

#include "core/GameManager.h"
#include "platform/anim/animator.h"
#include "platform/physics/collider.h"
#include "platform/physics/rigid_body.h"
#include "platform/scene/game_object.h"
#include "platform/sequence/scheduler.h"
#include "support/scene_objects.h"
#include "support/session_scene.h"
#include "tasks/HammerStrike.h"
#include "tasks/PickHammer.h"
#include "tasks/PickTrunFork.h"
#include "tasks/Structure2.h"
#include "vehicles/HumanController.h"

namespace {

using testing_support::kSessionObjects;

// The worker with its hand, the hammer, and four hammer spots along z that share one strike
// button.
std::string hammering() {
    std::string s = kSessionObjects + testing_support::kWorkerObject + R"(
  - name: Hammer
    position: [4, 0.1, 0]
  - name: PickButton
    components: [{type: PickHammer, HumanPlayer: /Worker, Hammer: /Hammer, ParentHand: /Worker/Hand}]
  - name: StrikeButton
    active: false
    components: [{type: HammerStrike, HumanAnimation: /Worker, Human: /Worker}]
)";
    for (int i = 0; i < 4; ++i)
        s += "  - name: Spot" + std::to_string(i + 1) + "\n    position: [0, 0, " +
             std::to_string(i * 5) + "]\n    rotation: [0, " + std::to_string(i * 90) +
             ", 0]\n    shape: {kind: cylinder, size: [1, 0.05, 1]}\n    components:\n" +
             "      - {type: BoxCollider, isTrigger: true, size: [1, 2, 1], center: [0, 1, 0]}\n" +
             "      - {type: HammerBtn, HammerButton: /StrikeButton}\n";
    return s;
}

class Hammering : public testing_support::SessionSceneTest {
protected:
    tl::GameObject& worker() { return at("/Worker"); }
    game::HumanController& walking() { return component<game::HumanController>("/Worker"); }
    tl::RigidBody& body() { return component<tl::RigidBody>("/Worker"); }
    void walkTo(tl::Vec3 p) {
        worker().transform().setPosition(p);
        frames(3);
    }
    void strike() { component<game::HammerStrike>("/StrikeButton").OnClickBtn(); }
    bool held() { return !walking().enabled() && body().constraints == tl::Constraints::FreezeAll; }
};

TEST_F(Hammering, FourStrikesAtEachOfFourSpotsAndTheSixteenthCompletesTwoSecondsLater) {
    loadText(hammering());
    frames(1);
    // The hammer glides into the hand.
    walking().setEnabled(false);
    component<game::PickHammer>("/PickButton").onClickAxeBtn();
    EXPECT_TRUE(walking().enabled());
    EXPECT_FALSE(at("/PickButton").activeSelf());
    frames(43);
    tl::Transform& hammer = at("/Worker/Hand/Hammer").transform();
    EXPECT_LT(glm::distance(hammer.localPosition(), tl::Vec3(0.084f, 0.088f, 0.4f)), 1e-4f);
    tl::Quat want = tl::fromEuler({-170.1662f, 71.48799f, -79.983f});
    EXPECT_NEAR(std::abs(glm::dot(hammer.localRotation(), want)), 1.f, 1e-5f);

    engine.log().mark();
    auto& animator = component<tl::Animator>("/Worker");
    for (int spot = 0; spot < 4; ++spot) {
        const std::string name = "/Spot" + std::to_string(spot + 1);
        walkTo({0.2f, 0.f, spot * 5.f - 0.2f});
        SCOPED_TRACE(name);
        EXPECT_FALSE(at(name).activeSelf());
        EXPECT_FALSE(at(name).shape.has_value());
        EXPECT_TRUE(at("/StrikeButton").activeSelf());
        EXPECT_TRUE(held());
        EXPECT_LT(glm::distance(worker().transform().position(), tl::Vec3(0.f, 0.f, spot * 5.f)),
                  1e-4f);
        EXPECT_NEAR(glm::dot(worker().transform().forward(), at(name).transform().forward()), 1.f,
                    1e-5f);
        EXPECT_TRUE(animator.getBool("Stand"));
        for (int k = 1; k <= 4; ++k) {
            strike();
            EXPECT_TRUE(animator.triggerSet("Hammer"));
            frames(1);
            if (k < 4 || spot == 3) {
                EXPECT_TRUE(held()) << "strike " << k;
                EXPECT_TRUE(at("/StrikeButton").activeSelf()) << "strike " << k;
            }
        }
        if (spot < 3) {
            // Released to walk to the next spot; the button stays hidden until then.
            // (walking freezes the rotation again: the controller turns the worker)
            EXPECT_FALSE(tl::hasAll(body().constraints, tl::Constraints::FreezePosition));
            EXPECT_TRUE(walking().enabled());
            EXPECT_FALSE(at("/StrikeButton").activeSelf());
            walkTo({0.f, 0.f, spot * 5.f + 2.5f});
            EXPECT_FALSE(at("/StrikeButton").activeSelf());
        }
    }
    std::vector<std::string> counts;
    for (int i = 1; i <= 16; ++i) counts.push_back(std::to_string(i));
    EXPECT_EQ(linesSinceMark(), counts);
    // The sixteenth was struck one frame ago: 2 s is 120 frames.
    frames(118);
    EXPECT_EQ(completions(), 0u);
    frames(1);
    EXPECT_EQ(completions(), 1u);
}

TEST_F(Hammering, StrikesDuringTheWaitStartMoreCompletionsAndNoneCancelsTheFirst) {
    loadText(hammering());
    frames(1);
    at("/StrikeButton").setActive(true);
    for (int i = 0; i < 15; ++i) strike();
    at("/StrikeButton").setActive(true);  // as the next spot would show it
    frames(1);
    engine.log().mark();
    strike();  // the sixteenth
    const std::size_t sequences = engine.sequences().liveCount();
    // Four more within the wait, the twentieth among them: the worker stays held and the
    // button stays, so the first completion still comes, 2 s after the sixteenth.
    for (int i = 0; i < 4; ++i) {
        frames(10);
        strike();
    }
    EXPECT_EQ(engine.sequences().liveCount(), sequences + 4);
    EXPECT_TRUE(at("/StrikeButton").activeSelf());
    EXPECT_EQ(game::HammerStrike::StrikeCount, 20);
    frames(79);
    EXPECT_EQ(completions(), 0u);
    frames(1);
    EXPECT_EQ(completions(), 1u);
    frames(60);
    EXPECT_EQ(completions(), 1u);  // the later ones are ignored by the session
    EXPECT_TRUE(component<game::GameManager>("/Session").isCompleted);
}

// The machine's hand: a kinematic trigger tagged "Hand" carrying the pick-up volume (written
// first, so its volume hears a contact before the pieces do). The rods, the floor and three
// side walls lie along x; the floor's place and four piece places stand along z = 20.
std::string assembling() {
    std::string s = kSessionObjects + R"(
  - name: Hand
    tag: Hand
    position: [0, 50, 0]
    components:
      - {type: RigidBody, isKinematic: true}
      - {type: BoxCollider, isTrigger: true, size: [1, 1, 1]}
      - {type: PickTrunFork, Arrow: /Marks/ForkArrow, WoodCutterPlace: /Marks/Cutter, FinalPlace: /Marks/WallPlace}
  - name: Marks
    children:
      - {name: ForkArrow}
      - {name: Cutter, active: false}
      - {name: WallPlace, active: false}
      - {name: RodsArrow}
      - {name: RodsDrop, active: false}
      - {name: FloorArrow}
      - {name: FloorDrop, active: false}
      - {name: Wall1Arrow}
      - {name: Wall2Arrow}
      - {name: Wall3Arrow}
  - name: Rods
    tag: WoodBlocks
    position: [0, 0, 0]
    components:
      - {type: BoxCollider, isTrigger: true, size: [1, 1, 1]}
      - {type: PickROds, ShowDropPoint: /Marks/RodsDrop, arrow: /Marks/RodsArrow}
  - name: Floor
    tag: WoodFloor
    position: [10, 0, 0]
    components:
      - {type: BoxCollider, isTrigger: true, size: [1, 1, 1]}
      - {type: PickFlooe, ShowDropPoint: /Marks/FloorDrop, Arrow: /Marks/FloorArrow}
)";
    for (int i = 1; i <= 3; ++i)
        s += "  - name: Wall" + std::to_string(i) + "\n    tag: SideWall\n    position: [" +
             std::to_string(10 + 10 * i) + ", 0, 0]\n    components:\n" +
             "      - {type: BoxCollider, isTrigger: true, size: [1, 1, 1]}\n" +
             "      - {type: SideWall, ShowDropPoint: /Marks/WallPlace, arrow: /Marks/Wall" +
             std::to_string(i) + "Arrow}\n";
    s += R"(
  - name: FloorPlace
    position: [0, 0, 20]
    components:
      - {type: BoxCollider, isTrigger: true, size: [2, 2, 2]}
      - type: EnterStructure
        Duplicate: /Site/FloorPlaced
        w1: /Site/W1
        w2: /Site/W2
        w3: /Site/W3
        w4: /Site/W4
        a1: /Site/A1
        a2: /Site/A2
        a3: /Site/A3
        a4: /Site/A4
  - name: Site
    position: [0, 100, 0]
    children:
      - {name: FloorPlaced, active: false}
      - {name: W1, components: [{type: BoxCollider, enabled: false}]}
      - {name: W2, components: [{type: BoxCollider, enabled: false}]}
      - {name: W3, components: [{type: BoxCollider, enabled: false}]}
      - {name: W4, components: [{type: BoxCollider, enabled: false}]}
      - {name: A1, active: false}
      - {name: A2, active: false}
      - {name: A3, active: false}
      - {name: A4, active: false}
  - name: Places
    children:
)";
    for (int i = 1; i <= 4; ++i)
        s += "      - name: P" + std::to_string(i) + "\n        position: [" +
             std::to_string(10 * i) + ", 0, 20]\n        components:\n" +
             "          - {type: BoxCollider, isTrigger: true, size: [2, 2, 2]}\n" +
             "          - {type: Structure2, Duplicate: /Placed/D" + std::to_string(i) + "}\n";
    s += R"(
  - name: Placed
    children:
      - {name: D1, active: false}
      - {name: D2, active: false}
      - {name: D3, active: false}
      - {name: D4, active: false}
)";
    return s;
}
const std::string kAssembling = assembling();

class Assembling : public testing_support::SessionSceneTest {
protected:
    tl::Transform& hand() { return at("/Hand").transform(); }
    void handTo(tl::Vec3 p) {
        hand().setPosition(p);
        frames(3);
    }
    void handAway() { handTo({0.f, 50.f, 0.f}); }
    // Brings the hand so that its carried `piece` is at `place`, then away.
    void setDown(tl::GameObject& piece, tl::Vec3 place) {
        handTo(hand().position() + (place - piece.transform().position()));
        handAway();
    }
    bool carried(const std::string& path) { return at(path).transform().parent() == &hand(); }
    tl::GameObject& carriedPiece(const std::string& name) { return at("/Hand/" + name); }
};

TEST_F(Assembling, RodsAreTakenOnlyByAFreeHandTheFloorByAnyAndGlideOntoIt) {
    struct Case {
        bool carrying;  // isFree when the hand reaches the rods
        bool rodsTaken;
    };
    for (const Case c : {Case{false, true}, Case{true, false}}) {
        SCOPED_TRACE(c.carrying ? "carrying" : "free");
        loadText(kAssembling);
        frames(1);
        game::PickTrunFork::isFree = c.carrying;
        handTo({0.f, 0.f, 0.f});
        if (c.rodsTaken)
            EXPECT_TRUE(carried("/Hand/Rods"));
        else
            EXPECT_EQ(at("/Rods").transform().parent(), nullptr);
        EXPECT_EQ(at("/Marks/RodsArrow").activeSelf(), !c.rodsTaken);
        EXPECT_EQ(at("/Marks/RodsDrop").activeSelf(), c.rodsTaken);
        EXPECT_TRUE(game::PickTrunFork::isFree);
        handAway();
        // The floor comes whatever the hand holds, and the flag stays.
        handTo({10.f, 0.f, 0.f});
        EXPECT_TRUE(carried("/Hand/Floor"));
        EXPECT_FALSE(at("/Marks/FloorArrow").activeSelf());
        EXPECT_TRUE(at("/Marks/FloorDrop").activeSelf());
        EXPECT_TRUE(game::PickTrunFork::isFree);
        frames(61);
        tl::Transform& floor = at("/Hand/Floor").transform();
        EXPECT_LT(glm::distance(floor.localPosition(), tl::Vec3(-0.15f, 3.57f, -0.42f)), 1e-4f);
        EXPECT_NEAR(std::abs(glm::dot(floor.localRotation(),
                                      tl::fromEuler({94.892f, -175.756f, 0.4339905f}))),
                    1.f, 1e-5f);
        if (c.rodsTaken) {
            tl::Transform& rods = at("/Hand/Rods").transform();
            EXPECT_LT(glm::distance(rods.localPosition(), tl::Vec3(-0.12f, 4.76f, -0.17f)), 1e-4f);
            EXPECT_NEAR(std::abs(glm::dot(rods.localRotation(),
                                          tl::fromEuler({-0.037f, 183.812f, -0.037f}))),
                        1.f, 1e-5f);
        }
    }
}

TEST_F(Assembling, AFreeHandTakesASideWallThroughThePickUpVolumeAndACarryingOneLeavesIt) {
    loadText(kAssembling);
    frames(1);
    engine.log().mark();
    handTo({20.f, 0.f, 0.f});
    // The pick-up volume saw the flag still clear and carried the wall; the wall then set it.
    EXPECT_TRUE(carried("/Hand/Wall1"));
    EXPECT_TRUE(game::PickTrunFork::isFree);
    EXPECT_FALSE(at("/Marks/Wall1Arrow").activeSelf());
    EXPECT_TRUE(at("/Marks/WallPlace").activeSelf());
    EXPECT_EQ(linesSinceMark(), (std::vector<std::string>{"false", "SideWall"}));
    frames(61);
    tl::Transform& wall = at("/Hand/Wall1").transform();
    EXPECT_LT(glm::distance(wall.localPosition(), tl::Vec3(0.01f, 4.76f, -0.86f)), 1e-4f);
    handAway();

    // The second wall, touched while the first is carried: nothing.
    handTo({30.f, 0.f, 0.f});
    EXPECT_EQ(at("/Wall2").transform().parent(), nullptr);
    EXPECT_TRUE(at("/Marks/Wall2Arrow").activeSelf());
}

TEST_F(Assembling, TheFloorOnItsPlaceFreesTheHandAndSwitchesOnTheSite) {
    loadText(kAssembling);
    frames(1);
    handTo({0.f, 0.f, 0.f});  // the rods: the hand is no longer free
    handAway();
    handTo({10.f, 0.f, 0.f});
    handAway();
    ASSERT_TRUE(game::PickTrunFork::isFree);
    setDown(carriedPiece("Floor"), {0.f, 0.f, 20.f});
    EXPECT_FALSE(game::PickTrunFork::isFree);
    EXPECT_TRUE(at("/Site/FloorPlaced").activeSelf());
    for (const char* w : {"/Site/W1", "/Site/W2", "/Site/W3", "/Site/W4"})
        EXPECT_TRUE(component<tl::BoxCollider>(w).enabled()) << w;
    for (const char* a : {"/Site/A1", "/Site/A2", "/Site/A3", "/Site/A4"})
        EXPECT_TRUE(at(a).activeSelf()) << a;
    EXPECT_FALSE(at("/Hand/Floor").activeSelf());
    EXPECT_FALSE(at("/FloorPlace").activeSelf());
    EXPECT_TRUE(carried("/Hand/Rods"));  // still on the hand, which is free again
}

TEST_F(Assembling, TheFourthPlacedPieceCompletesHalfASecondLater) {
    loadText(kAssembling);
    frames(1);
    engine.log().mark();
    // The rods and three walls, each taken by a free hand, as placing frees it.
    handTo({0.f, 0.f, 0.f});
    handAway();
    setDown(carriedPiece("Rods"), {10.f, 0.f, 20.f});
    EXPECT_FALSE(game::PickTrunFork::isFree);
    EXPECT_FALSE(at("/Places/P1").activeSelf());
    EXPECT_TRUE(at("/Placed/D1").activeSelf());
    EXPECT_FALSE(at("/Hand/Rods").activeSelf());
    handTo({20.f, 0.f, 0.f});
    handAway();
    setDown(carriedPiece("Wall1"), {20.f, 0.f, 20.f});
    EXPECT_FALSE(at("/Places/P2").activeSelf());
    handTo({30.f, 0.f, 0.f});
    handAway();
    setDown(carriedPiece("Wall2"), {30.f, 0.f, 20.f});
    EXPECT_FALSE(at("/Places/P3").activeSelf());
    EXPECT_EQ(game::Structure2::CountComplete, 3);

    handTo({40.f, 0.f, 0.f});
    handAway();
    engine.log().mark();
    tl::GameObject& last = carriedPiece("Wall3");
    hand().setPosition(hand().position() +
                       (tl::Vec3(40.f, 0.f, 20.f) - last.transform().position()));
    ASSERT_TRUE(framesUntilLog("4"));
    EXPECT_TRUE(at("/Places/P4").activeSelf());  // open during the wait
    EXPECT_TRUE(at("/Placed/D4").activeSelf());
    frames(29);
    EXPECT_EQ(completions(), 0u);
    frames(1);
    EXPECT_EQ(completions(), 1u);
}

// The flag is one for the fork and the house: a trunk the pick-up volume took keeps the rods
// where they are, and the floor set down frees the hand for them.
TEST_F(Assembling, TheForksFlagIsTheHousesFlag) {
    loadText(kAssembling + R"(
  - name: Trunk
    tag: trunk
    position: [50, 0, 0]
    components: [{type: BoxCollider, isTrigger: true, size: [1, 1, 1]}]
)");
    frames(1);
    handTo({50.f, 0.f, 0.f});
    EXPECT_TRUE(carried("/Hand/Trunk"));
    EXPECT_TRUE(game::PickTrunFork::isFree);
    EXPECT_FALSE(at("/Marks/ForkArrow").activeSelf());
    handAway();
    handTo({0.f, 0.f, 0.f});
    EXPECT_EQ(at("/Rods").transform().parent(), nullptr);
    handAway();
    handTo({10.f, 0.f, 0.f});
    handAway();
    setDown(carriedPiece("Floor"), {0.f, 0.f, 20.f});
    EXPECT_FALSE(game::PickTrunFork::isFree);
    handTo({0.f, 0.f, 0.f});
    EXPECT_TRUE(carried("/Hand/Rods"));
}

// A replay in the same run builds the level again: the pieces count from 0 and the hand is
// free, so the replay completes too.
TEST_F(Assembling, AReplayStartsFromAnEmptyHandAndNoPieces) {
    loadText(kAssembling);
    frames(1);
    handTo({0.f, 0.f, 0.f});
    handAway();
    setDown(carriedPiece("Rods"), {10.f, 0.f, 20.f});
    handTo({20.f, 0.f, 0.f});
    ASSERT_EQ(game::Structure2::CountComplete, 1);
    ASSERT_TRUE(game::PickTrunFork::isFree);
    loadText(kAssembling, "Replay");
    frames(1);
    EXPECT_EQ(game::Structure2::CountComplete, 0);
    EXPECT_FALSE(game::PickTrunFork::isFree);
    handTo({0.f, 0.f, 0.f});
    EXPECT_TRUE(carried("/Hand/Rods"));
}

TEST_F(Hammering, AReplayCountsItsStrikesFromZero) {
    loadText(hammering());
    frames(1);
    at("/StrikeButton").setActive(true);
    for (int i = 0; i < 6; ++i) strike();
    loadText(hammering(), "Replay");
    frames(1);
    EXPECT_EQ(game::HammerStrike::StrikeCount, 0);
    walkTo({0.f, 0.f, 0.f});
    for (int i = 0; i < 4; ++i) strike();
    EXPECT_FALSE(at("/StrikeButton").activeSelf());  // the fourth of this play releases
    EXPECT_TRUE(walking().enabled());
}

}  // namespace
