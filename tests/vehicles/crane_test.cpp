// The tower crane: sliders slew the jib and run the trolley within its travel; the drop zone
// and the crane placement put the finished structure in place.
#include <gtest/gtest.h>

#include "core/GameManager.h"
#include "core/Level07Complete.h"
#include "platform/ui/widgets.h"
#include "support/session_scene.h"
#include "vehicles/CraneControll.h"

namespace {

const char* kCraneScene = R"(
objects:
  - name: Crane
    components:
      - type: CraneControll
        rotateArm: /Crane/Jib
        extenderArm: /Crane/Jib/Trolley
        rotateSlider: /Panel/Slew
        extendSlider: /Panel/Trolley
    children:
      - name: Jib
        position: [0, 40, 0]
        rotation: [4, 0, 2]
        children:
          - name: Trolley
            position: [1, -2, 20]
  - name: Panel
    children:
      - name: Slew
        components: [{type: Slider, value: 0.5}]
      - name: Trolley
        components: [{type: Slider, value: 0.5}]
)";

class CraneTest : public testing_support::GameSceneTest {
protected:
    void SetUp() override {
        loadText(kCraneScene);
        frames(1);
    }
    game::CraneControll& crane() { return component<game::CraneControll>("/Crane"); }
    tl::Slider& slew() { return component<tl::Slider>("/Panel/Slew"); }
    tl::Slider& run() { return component<tl::Slider>("/Panel/Trolley"); }
    tl::Transform& jib() { return at("/Crane/Jib").transform(); }
    tl::Transform& trolley() { return at("/Crane/Jib/Trolley").transform(); }
    float z() { return trolley().localPosition().z; }
    void placeTrolley(float atZ) { trolley().setLocalPosition({1.f, -2.f, atZ}); }
    // Jib yaw in -180..180.
    float yaw() { return tl::deltaAngle(0.f, jib().localEulerAngles().y); }

    // One frame's step at 1/60 s frames and the default speeds (5 per second).
    static constexpr float kStep = 5.f / 60.f;
};

TEST_F(CraneTest, AnySliderValueOffNeutralMovesAtFullSpeedAndNeutralStops) {
    struct Case {
        float value;
        float zPerFrame;    // trolley, under the trolley slider
        float yawPerFrame;  // jib, under the slew slider
    };
    const Case cases[] = {
        {0.5f, 0.f, 0.f},     {0.51f, kStep, -kStep}, {0.99f, kStep, -kStep},
        {1.f, kStep, -kStep}, {0.49f, -kStep, kStep}, {0.f, -kStep, kStep},
    };
    for (const Case& c : cases) {
        placeTrolley(20.f);
        jib().setLocalEulerAngles({4.f, 0.f, 2.f});
        run().setValue(c.value);
        slew().setValue(c.value);
        frames(30);
        EXPECT_NEAR(z(), 20.f + 30 * c.zPerFrame, 1e-3f) << "slider at " << c.value;
        EXPECT_NEAR(yaw(), 30 * c.yawPerFrame, 1e-3f) << "slider at " << c.value;
        // The trolley's other axes and the jib's other angles stay as they were.
        EXPECT_EQ(trolley().localPosition().x, 1.f);
        EXPECT_EQ(trolley().localPosition().y, -2.f);
        EXPECT_NEAR(jib().localEulerAngles().x, 4.f, 1e-3f);
        EXPECT_NEAR(jib().localEulerAngles().z, 2.f, 1e-3f);
    }
}

TEST_F(CraneTest, SlewingHasNoLimit) {
    slew().setValue(0.f);
    frames(60 * 80);  // 400 degrees at 5 per second
    EXPECT_NEAR(yaw(), 40.f, 0.5f);
    slew().setValue(1.f);
    frames(60 * 80);
    EXPECT_NEAR(yaw(), 0.f, 0.5f);
}

TEST_F(CraneTest, TheTrolleyStopsAfterPassingAnEndAndCanAlwaysComeBack) {
    // Extending from just inside the far end: one step past 55, then no further.
    placeTrolley(54.95f);
    run().setValue(1.f);
    frames(20);
    EXPECT_NEAR(z(), 54.95f + kStep, 1e-4f);

    // The ends themselves are inside the travel.
    placeTrolley(55.f);
    frames(1);
    EXPECT_NEAR(z(), 55.f + kStep, 1e-4f);

    // Overshot (as at 55.5): it does not extend, but retracts.
    placeTrolley(55.5f);
    frames(5);
    EXPECT_EQ(z(), 55.5f);
    run().setValue(0.f);
    frames(1);
    EXPECT_NEAR(z(), 55.5f - kStep, 1e-4f);

    placeTrolley(3.f);
    frames(1);
    EXPECT_NEAR(z(), 3.f - kStep, 1e-4f);

    // Retracting to the near end: one step below 3, then no further.
    placeTrolley(3.05f);
    frames(20);
    EXPECT_NEAR(z(), 3.05f - kStep, 1e-4f);
    const float below = z();
    ASSERT_LT(below, 3.f);
    // Below 3 (or beyond 56, after a long frame) it still comes back into its travel.
    run().setValue(1.f);
    frames(1);
    EXPECT_NEAR(z(), below + kStep, 1e-4f);
    placeTrolley(57.f);
    run().setValue(0.f);
    frames(1);
    EXPECT_NEAR(z(), 57.f - kStep, 1e-4f);
}

TEST_F(CraneTest, TheStepFollowsTheSmoothedFrameTime) {
    run().setValue(1.f);
    placeTrolley(10.f);
    frames(10, 1.0 / 30.0);  // the last ten frames were all 1/30 s
    placeTrolley(10.f);
    frames(1, 1.0 / 30.0);
    EXPECT_NEAR(z(), 10.f + 5.f / 30.f, 1e-4f);
}

TEST_F(CraneTest, ResetPutsBothSlidersAtNeutralAndStopsTheCrane) {
    run().setValue(0.9f);
    slew().setValue(0.1f);
    frames(5);
    const float zNow = z(), yawNow = yaw();
    ASSERT_NE(zNow, 20.f);
    const tl::OperationDesc* reset = crane().type().operation("Reset");
    ASSERT_NE(reset, nullptr);  // bound to a UI button by name
    reset->call(crane(), 0);
    EXPECT_EQ(run().value(), 0.5f);
    EXPECT_EQ(slew().value(), 0.5f);
    frames(30);
    EXPECT_EQ(z(), zNow);
    EXPECT_EQ(yaw(), yawNow);
}

// A session, a drop zone at the origin with the structure's marker, the finished structure
// and the carried container, and a kinematic probe to move into the zone.
std::string dropScene(const std::string& probeTag) {
    return testing_support::kSessionObjects + R"(
  - name: DropZone
    components:
      - {type: BoxCollider, isTrigger: true, size: [4, 4, 4]}
      - {type: ConnectDEtect, GreenHouse: /GreenHouse, House: /House, Container: /Container}
  - name: GreenHouse
  - name: House
    active: false
    components:
      - {type: Level07Complete, enabled: false}
  - name: Container
  - name: Probe
    tag: )" +
           probeTag +
           R"(
    position: [0, 50, 0]
    components:
      - {type: RigidBody, isKinematic: true}
      - {type: BoxCollider, size: [0.5, 0.5, 0.5]}
)";
}

class DropZoneTest : public testing_support::GameSceneTest {};

TEST_F(DropZoneTest, TheLoadArrivingShowsTheStructureAndCompletesTwoSecondsLater) {
    loadText(dropScene("Connect"));
    frames(1);
    engine.log().mark();
    at("/Probe").transform().setPosition({0.f, 0.f, 0.f});
    frames(1);  // the step that reports the entry
    EXPECT_FALSE(at("/GreenHouse").activeSelf());
    EXPECT_TRUE(at("/House").activeSelf());
    EXPECT_TRUE(component<game::Level07Complete>("/House").enabled());
    EXPECT_FALSE(at("/Container").activeSelf());
    frames(1);  // the structure's completion starts before its first frame
    EXPECT_EQ(engine.log().countSinceMark("Level Complete"), 1u);
    frames(118);
    EXPECT_EQ(engine.log().countSinceMark("Level Complete Fun"), 0u);
    frames(2);
    EXPECT_EQ(engine.log().countSinceMark("Level Complete Fun"), 1u);
}

TEST_F(DropZoneTest, AnythingElseEnteringChangesNothing) {
    loadText(dropScene("Untagged"));
    frames(1);
    at("/Probe").transform().setPosition({0.f, 0.f, 0.f});
    frames(200);
    EXPECT_TRUE(at("/GreenHouse").activeSelf());
    EXPECT_FALSE(at("/House").activeSelf());
    EXPECT_FALSE(component<game::Level07Complete>("/House").enabled());
    EXPECT_TRUE(at("/Container").activeSelf());
    EXPECT_FALSE(component<game::GameManager>("/Session").isCompleted);
}

TEST_F(DropZoneTest, CranePlacementPutsTheCraneAtItsSpotAndShowsTheStructure) {
    loadText(R"(
objects:
  - name: Site
    position: [100, 0, 0]
    children:
      - name: Crane
        position: [1, 2, 3]
  - name: Placement
    components: [{type: CranePosition, Crane: /Site/Crane, GreenHouse: /GreenHouse, House: /House}]
  - name: GreenHouse
  - name: House
    active: false
)");
    frames(1);
    tl::Vec3 p = at("/Site/Crane").transform().localPosition();
    EXPECT_EQ(p, tl::Vec3(117.81f, 23.16f, -48.96f));  // local: the site's offset is kept
    EXPECT_FALSE(at("/GreenHouse").activeSelf());
    EXPECT_TRUE(at("/House").activeSelf());
}

}  // namespace
