// The follow camera: exact distance and height, lagging heading, walls, viewpoints.
#include <gtest/gtest.h>

#include "core/FollowCameraScript.h"
#include "support/scene_fixture.h"

namespace {

// Steps a camera that trails a target and checks its pose after whole frames. In follow mode it
// keeps a fixed distance and pitch from a pivot above the target while its yaw eases after the
// target's. In viewpoint mode the position jumps and the rotation eases in. The tests alter the
// target, wall, mask or viewpoints, then run frames before they read the pose.
const char* kScene = R"(
objects:
  - name: Target
    position: [3, 0, 4]
  - name: Camera
    components:
      - type: FollowCameraScript
        target: /Target
        cameraSwitchView: [/View1, /View2]
  - name: View1
    position: [10, 5, 0]
    rotation: [30, 90, 0]
  - name: View2
    position: [-10, 5, 0]
  - name: Wall
    layer: 8
    position: [3, 1, 1]
    active: false
    components:
      - {type: BoxCollider, size: [10, 10, 0.2]}
)";

class FollowCameraTest : public testing_support::GameSceneTest {
protected:
    void SetUp() override {
        loadText(kScene);
        frames(1);
    }
    game::FollowCameraScript& rig() { return component<game::FollowCameraScript>("/Camera"); }
    tl::Transform& cam() { return at("/Camera").transform(); }
    tl::Transform& target() { return at("/Target").transform(); }
    // Distances are measured from here. The height is added along world Y, so a pitched or rolled
    // target does not shift the point.
    tl::Vec3 pivot() { return target().position() + tl::Vec3(0.f, rig().height, 0.f); }
};

TEST_F(FollowCameraTest, DistanceAndPitchAreExactEveryFrameWhileTheHeadingLags) {
    frames(30);
    target().setEulerAngles({0.f, 90.f, 0.f});
    float previousYaw = cam().eulerAngles().y;
    bool lagged = false;
    for (int i = 0; i < 90; ++i) {
        frames(1);
        EXPECT_NEAR(glm::distance(cam().position(), pivot()), rig().distance, 1e-4f);
        tl::Vec3 e = cam().eulerAngles();
        EXPECT_NEAR(e.x, 20.f, 1e-3f);
        // A tiny negative roll can read as nearly 360, so the difference is taken round the
        // circle.
        EXPECT_NEAR(tl::deltaAngle(e.z, 0.f), 0.f, 1e-3f);
        // The camera sits behind the pivot, along its own backward direction.
        tl::Vec3 back = cam().rotation() * tl::Vec3(0.f, 0.f, -1.f);
        EXPECT_LT(glm::distance(cam().position(), pivot() + back * rig().distance), 1e-4f);
        float yaw = e.y;
        // The difference is signed, so turning from 0 to 90 must give steps of zero or more; the
        // small negative bound only absorbs rounding.
        EXPECT_GE(tl::deltaAngle(previousYaw, yaw), -1e-3f);  // never swings back
        // Six frames after the turn the yaw must still be short of 80 of its 90 degrees. A camera
        // that snapped round would leave the flag false.
        if (i == 5 && yaw < 80.f) lagged = true;
        previousYaw = yaw;
    }
    EXPECT_TRUE(lagged);
    EXPECT_NEAR(cam().eulerAngles().y, 90.f, 0.5f);
}

TEST_F(FollowCameraTest, PitchedTargetLeavesThePitchAtAngle) {
    target().setEulerAngles({-15.f, 0.f, 5.f});
    frames(10);
    EXPECT_NEAR(cam().eulerAngles().x, 20.f, 1e-3f);
    EXPECT_NEAR(tl::deltaAngle(cam().eulerAngles().z, 0.f), 0.f, 1e-3f);
}

TEST_F(FollowCameraTest, HeadingCrossesZeroTheShortWay) {
    target().setEulerAngles({0.f, 350.f, 0.f});
    // The heading must settle near 350 first, or the crossing below would start from somewhere
    // else.
    frames(120);
    target().setEulerAngles({0.f, 10.f, 0.f});
    for (int i = 0; i < 120; ++i) {
        frames(1);
        float yaw = cam().eulerAngles().y;
        // The short way is 20 degrees, from 350 up through 0 to 10. The long way passes 180 and
        // falls outside both ranges.
        EXPECT_TRUE(yaw >= 349.5f || yaw <= 10.01f) << "the long way round: " << yaw;
    }
    EXPECT_NEAR(tl::deltaAngle(cam().eulerAngles().y, 10.f), 0.f, 0.1f);
}

TEST_F(FollowCameraTest, AWallOnABlockingLayerPlacesTheCameraAtItsSurface) {
    at("/Wall").setActive(true);
    frames(2);
    // The default mask (0): walls never pull the camera in.
    EXPECT_NEAR(glm::distance(cam().position(), pivot()), 5.f, 1e-4f);
    // Bit 8 matches the wall's layer. Unblocked, the camera would stand at z = 4 - 5 * cos 20,
    // about -0.7, beyond the wall, so the line from the pivot crosses it.
    rig().lineOfSightMask = 1 << 8;
    frames(1);
    // Looking along +Z, the camera stands behind the pivot (z = 4) towards the wall, whose
    // near face is at z = 1.1.
    EXPECT_NEAR(cam().position().z, 1.1f, 1e-3f);
    EXPECT_LT(glm::distance(cam().position(), pivot()), 5.f);
}

TEST_F(FollowCameraTest, SwitchCyclesThroughTheViewpointsAndBack) {
    auto& r = rig();
    r.CameraSwitch();
    frames(1);
    EXPECT_EQ(r.Switch, 1);
    EXPECT_LT(glm::distance(cam().position(), tl::Vec3(10.f, 5.f, 0.f)), 1e-4f);
    frames(60);  // the rotation eases in
    EXPECT_LT(tl::angleBetween(cam().rotation(), tl::fromEuler({30.f, 90.f, 0.f})), 0.5f);
    r.CameraSwitch();
    frames(1);
    EXPECT_EQ(r.Switch, 2);
    EXPECT_LT(glm::distance(cam().position(), tl::Vec3(-10.f, 5.f, 0.f)), 1e-4f);
    // With two viewpoints the count runs 0, 1, 2 and back to 0, which is follow mode.
    r.CameraSwitch();
    frames(1);
    EXPECT_EQ(r.Switch, 0);
    EXPECT_NEAR(glm::distance(cam().position(), pivot()), 5.f, 1e-4f);

    r.cameraSwitchView.clear();
    r.CameraSwitch();
    EXPECT_EQ(r.Switch, 0);  // no viewpoints: stays in follow mode
}

TEST_F(FollowCameraTest, AViewpointsRotationEasesInByNormalisedLinearInterpolation) {
    // A half-turn apart, where the normalised blend and the spherical one part clearly.
    at("/View1").transform().setEulerAngles({0.f, 170.f, 0.f});
    rig().CameraSwitch();
    for (int frame = 0; frame < 3; ++frame) {
        const tl::Quat from = cam().rotation();
        tl::Quat to = at("/View1").transform().rotation();
        // A quaternion and its negative are the same rotation; flipping the sign makes the blend
        // take the shorter arc.
        if (glm::dot(from, to) < 0.f) to = -to;
        frames(1);
        // Read after the frame, so it is the step that frame used. A step of 1/60 s gives t =
        // 5/60, about 0.083.
        const float t = std::min(5.f * static_cast<float>(engine.clock().deltaTime()), 1.f);
        // Component by component (glm::mix of quaternions is spherical).
        const tl::Quat nlerp = glm::normalize(from * (1.f - t) + to * t);
        EXPECT_LT(tl::angleBetween(cam().rotation(), nlerp), 1e-3f) << "frame " << frame;
        // Guards the check above: if both blends gave nearly the same rotation, matching one would
        // prove nothing.
        EXPECT_GT(tl::angleBetween(cam().rotation(), tl::slerpShortest(from, to, t)), 0.5f)
            << "frame " << frame << ": the spherical blend";
    }
}

}  // namespace
