// Scrolling textures, turning parts and hazard volumes, through real frames (and, for the
// hazards, the physics world's real trigger reports).
#include <gtest/gtest.h>

#include "core/GameManager.h"
#include "platform/math/space.h"
#include "support/session_scene.h"
#include "ui/CreateGimozScript.h"

namespace {

using testing_support::GameSceneTest;

// Runs three kinds of component that follow different clocks. MoveTextureUV derives its offset
// from game time, so it stands still at time scale 0; WheelMover adds one fixed turn a frame,
// whatever the frame length or time scale; NewBehaviourScript waits for a trigger entry and then
// has the session's GameManager end the level. The scenes are built from text, and the hazard
// tests move a probe into the volume and run frames until the physics step has reported it.
class VisualEffects : public GameSceneTest {};

TEST_F(VisualEffects, MoveTextureUVScrollsItsOwnShapeWithGameTime) {
    loadText(R"(
objects:
  - name: Belt
    shape: {kind: box}
    components:
      - {type: MoveTextureUV}
  - name: Water
    shape: {kind: box}
    components:
      - {type: MoveTextureUV, x: -0.25, y: 1}
  - name: SameLook
    shape: {kind: box}
  - name: NoShape
    components:
      - {type: MoveTextureUV}
)");
    frames(240);  // 4 s of game time since the engine started
    auto offset = [&](const char* p) { return at(p).shape->uvOffset; };
    // 2 after 4 s shows the default speed of 0.5 a second along x and none along y.
    EXPECT_NEAR(offset("/Belt").x, 2.f, 1e-4f);
    EXPECT_NEAR(offset("/Belt").y, 0.f, 1e-6f);
    // Speed times time: -0.25 * 4 = -1 and 1 * 4 = 4.
    EXPECT_NEAR(offset("/Water").x, -1.f, 1e-4f);
    EXPECT_NEAR(offset("/Water").y, 4.f, 1e-4f);
    // This box has the same shape but no component, so scrolling one object must not move the
    // texture of others that look alike.
    EXPECT_EQ(offset("/SameLook"), tl::Vec2(0.f));
    EXPECT_FALSE(at("/NoShape").shape.has_value());

    engine.clock().setTimeScale(0.0);
    frames(120);
    EXPECT_NEAR(offset("/Belt").x, 2.f, 1e-4f);
    engine.clock().setTimeScale(1.0);
    // One more second adds 0.5 to the 2 from before; the 120 held frames add nothing.
    frames(60);
    EXPECT_NEAR(offset("/Belt").x, 2.5f, 1e-4f);  // absolute from game time, not wrapped
}

// The fields are put straight after the type, so they must begin with a comma.
std::string wheelScene(const std::string& fields) {
    return R"(
objects:
  - name: Wheel
    rotation: [0, 30, 0]
    components:
      - {type: WheelMover)" +
           fields + R"(}
)";
}

float angleTo(tl::Quat a, tl::Quat b) {
    return tl::angleBetween(a, b);
}

TEST_F(VisualEffects, WheelMoverTurnsAboutItsOwnAxesEveryFrameAlsoWhilePaused) {
    loadText(wheelScene(", turnSpeed: 10, X: true, Z: true, direction: -1"));
    tl::Transform& t = at("/Wheel").transform();
    const tl::Quat start = t.localRotation();
    // turnSpeed 10 times direction -1 gives -10 degrees for X and Z. The step is multiplied on the
    // right of the rotation, which turns about the wheel's own axes; its 30 degree yaw makes them
    // differ from the world's.
    const tl::Quat step = tl::angleAxis(-10.f, tl::kRight) * tl::angleAxis(-10.f, tl::kForward);
    frames(1);
    tl::Quat expected = start * step;
    EXPECT_LT(angleTo(t.localRotation(), expected), 1e-3f);
    // z first and then x would be another orientation: the order is checked too.
    const tl::Quat otherOrder =
        start * tl::angleAxis(-10.f, tl::kForward) * tl::angleAxis(-10.f, tl::kRight);
    // Swapping two turns of 10 degrees changes the result by about 1.7 degrees, so half a degree
    // tells the orders apart, far above rounding.
    EXPECT_GT(angleTo(t.localRotation(), otherOrder), 0.5f);

    engine.clock().setTimeScale(0.0);
    // The expected rotation already holds the first frame's step, so five more make six. The
    // tolerance is wider because rounding adds up.
    for (int i = 0; i < 5; ++i) expected = expected * step;
    frames(5);
    EXPECT_LT(angleTo(t.localRotation(), expected), 1e-2f);
}

TEST_F(VisualEffects, WheelMoverTurnsByFramesNotByTime) {
    // Long frames turn no further than short ones: 36 steps of 10 degrees are a full turn.
    loadText(wheelScene(", Y: true"));
    tl::Transform& t = at("/Wheel").transform();
    const tl::Quat start = t.localRotation();
    // 18 frames of 10 degrees are half a turn in 5.4 s; the next 18 complete it in only 0.018 s.
    frames(18, 0.3);
    EXPECT_NEAR(angleTo(t.localRotation(), start), 180.f, 1e-2f);
    frames(18, 0.001);
    EXPECT_LT(angleTo(t.localRotation(), start), 1e-2f);
}

TEST_F(VisualEffects, WheelMoverWithNoAxisStaysPut) {
    loadText(wheelScene(", turnSpeed: 45"));
    const tl::Quat start = at("/Wheel").transform().localRotation();
    frames(30);
    // Compared exactly: without an axis there must not even be a rounding change.
    EXPECT_EQ(at("/Wheel").transform().localRotation(), start);
}

TEST_F(VisualEffects, GizmoMarkerTakesItsSceneValuesAndHasNoPart) {
    loadText(R"(
objects:
  - name: Default
    components: [{type: CreateGimozScript}]
  - name: Set
    components: [{type: CreateGimozScript, GizmosSize: 2, GizmosColor: "#ff000080"}]
)");
    frames(3);
    const auto& byDefault = component<game::CreateGimozScript>("/Default");
    EXPECT_EQ(byDefault.GizmosSize, 0.5f);
    EXPECT_EQ(byDefault.GizmosColor, tl::Vec4(1.f, 0.92156863f, 0.015686275f, 1.f));
    const auto& set = component<game::CreateGimozScript>("/Set");
    EXPECT_EQ(set.GizmosSize, 2.f);
    // The last two hex digits are the alpha: 80 is 128 of 255.
    EXPECT_NEAR(set.GizmosColor.w, 128.f / 255.f, 1e-6f);
    // A marker is never a shape of the world.
    EXPECT_FALSE(at("/Set").shape.has_value());
}

// A session controller, a hazard volume at the origin and kinematic probes far above it.
std::string hazardScene(const std::vector<std::string>& probeTags) {
    // The session objects open the list, so what follows must keep their two-space indent to stay
    // in it.
    std::string s = testing_support::kSessionObjects + R"(
  - name: Hazard
    components:
      - {type: BoxCollider, isTrigger: true, size: [4, 4, 4]}
      - {type: NewBehaviourScript}
)";
    // Probes stand at x 10, 20, 30 and so on, clear of each other and of the hazard, which reaches
    // 2 from the origin. Each tag makes one probe, numbered from 0.
    for (std::size_t i = 0; i < probeTags.size(); ++i)
        s += "  - name: Probe" + std::to_string(i) + "\n    tag: " + probeTags[i] +
             "\n    position: [" + std::to_string(10 * (i + 1)) + ", 50, 0]\n" +
             "    components:\n      - {type: RigidBody, isKinematic: true}\n" +
             "      - {type: BoxCollider, size: [0.5, 0.5, 0.5]}\n";
    return s;
}

class Hazard : public GameSceneTest {
protected:
    void enter(int probe) {
        // The probe is set down in the middle of the volume and stays there. The three frames give
        // the physics step time to report the entry.
        at("/Probe" + std::to_string(probe)).transform().setPosition({0.f, 0.f, 0.f});
        frames(3);
    }
};

TEST_F(Hazard, OnlyTheWorkerAndThePlayersVehicleLoseTheLevel) {
    // Tags must match in full and in case: "player" is not "Player".
    const std::pair<const char*, bool> cases[] = {{"HumanPlayer", true},
                                                  {"Player", true},
                                                  {"Untagged", false},
                                                  {"Hand", false},
                                                  {"player", false}};
    for (const auto& [tag, loses] : cases) {
        // Loading again for each tag gives a new session, so a level lost in one case does not
        // carry over to the next.
        loadText(hazardScene({tag}));
        // Start-up runs before the mark, so its log lines are not counted.
        frames(1);
        engine.log().mark();
        enter(0);
        EXPECT_EQ(component<game::GameManager>("/Session").isOver, loses) << tag;
        EXPECT_EQ(at("/Panels/Over").activeSelf(), loses) << tag;
        EXPECT_EQ(engine.log().countSinceMark("Game Over Fun"), loses ? 1u : 0u) << tag;
    }
}

TEST_F(Hazard, TheLevelIsLostOnceWhateverEntersAfterwards) {
    loadText(hazardScene({"HumanPlayer", "HumanPlayer", "Player"}));
    frames(1);
    engine.log().mark();
    enter(0);
    // Both later probes carry tags that lose the level by themselves, so only the state of the
    // session keeps the count at 1.
    enter(1);
    enter(2);
    EXPECT_EQ(engine.log().countSinceMark("Game Over Fun"), 1u);
    EXPECT_TRUE(at("/Panels/Over").activeSelf());
}

TEST_F(Hazard, WithoutASessionNothingHappens) {
    loadText(R"(
objects:
  - name: Hazard
    components:
      - {type: BoxCollider, isTrigger: true, size: [4, 4, 4]}
      - {type: NewBehaviourScript}
  - name: Probe0
    tag: Player
    position: [0, 50, 0]
    components:
      - {type: RigidBody, isKinematic: true}
      - {type: BoxCollider, size: [0.5, 0.5, 0.5]}
)");
    frames(1);
    engine.log().mark();
    enter(0);
    // No session in the scene leaves the instance null, also after tests that had one; the hazard
    // must cope with that when the probe enters.
    EXPECT_EQ(game::GameManager::Instance, nullptr);
    EXPECT_EQ(engine.log().countSinceMark("Game Over Fun"), 0u);
}

}  // namespace
