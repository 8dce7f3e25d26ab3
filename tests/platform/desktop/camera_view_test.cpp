/*
 * Carries world points through the desktop's view and projection matrices and checks the pixels
 * they land on. Without a camera these are compared with the middle and right half of the screen,
 * otherwise with what the main camera's worldToScreenPoint() gives. The view is chosen from the
 * world afresh for every point, so switching a camera object on or off is all a test has to do.
 */
#include "platform/desktop/camera_view.h"

#include <gtest/gtest.h>

#include "platform/camera/camera.h"
#include "support/engine_fixture.h"

namespace {

class CameraViewTest : public testing_support::EngineTest {
protected:
    // Where the desktop draws a world point on the 1280x720 reference screen.
    tl::Vec2 drawnAt(tl::Vec3 point) {
        tl::CameraView view = tl::chooseCameraView(engine.world());
        tl::Vec4 clip = tl::projectionMatrix(view, 1280.f / 720.f) * tl::viewMatrix(view) *
                        tl::Vec4(point, 1.f);
        // Dividing by w gives -1..1 on both axes. Y is turned over because screen rows grow
        // downwards: 1 becomes row 0 and -1 becomes row 720.
        return {(clip.x / clip.w * 0.5f + 0.5f) * 1280.f, (0.5f - clip.y / clip.w * 0.5f) * 720.f};
    }
    tl::Camera& camera(const char* name, tl::Vec3 position, tl::Vec3 euler, float fov) {
        tl::GameObject& o = object(name);
        o.transform().setPosition(position);
        o.transform().setEulerAngles(euler);
        auto* c = o.addComponent<tl::Camera>();
        c->fieldOfView = fov;
        return *c;
    }
};

TEST_F(CameraViewTest, WithoutACameraTheFixedViewLooksAtTheOrigin) {
    tl::Vec2 origin = drawnAt({0.f, 0.f, 0.f});
    EXPECT_NEAR(origin.x, 640.f, 0.01f);
    EXPECT_NEAR(origin.y, 360.f, 0.01f);
    EXPECT_LT(drawnAt({3.f, 0.f, 0.f}).x, 1280.f);
    EXPECT_GT(drawnAt({3.f, 0.f, 0.f}).x, 640.f);  // +X is to the right
}

// Taps become rays through the main camera; what they hit must be what is drawn there.
TEST_F(CameraViewTest, DrawsWhereTheMainCameraSeesEachPoint) {
    tl::Camera& follow = camera("Follow", {4.f, 6.f, -10.f}, {25.f, -15.f, 0.f}, 50.f);
    tl::Camera& rig = camera("Rig", {-8.f, 12.f, 3.f}, {60.f, 80.f, 5.f}, 70.f);
    rig.gameObject().setActive(false);
    const tl::Vec3 points[] = {{0, 0, 0}, {2, 1, 3}, {-3, 0.5f, 6}, {5, 2, -4}};
    // Follow stays active throughout, so Rig has to win while both are on, and the third round
    // shows that the view goes back once Rig is off.
    for (const tl::Camera* expected : {&follow, &rig, &follow}) {
        rig.gameObject().setActive(expected == &rig);
        ASSERT_EQ(tl::Camera::main(), expected);
        for (tl::Vec3 p : points) {
            tl::Vec3 seen = expected->worldToScreenPoint(p);
            if (seen.z <= 0.f) continue;  // behind this camera
            tl::Vec2 drawn = drawnAt(p);
            EXPECT_NEAR(drawn.x, seen.x, 0.05f) << expected->gameObject().name();
            EXPECT_NEAR(drawn.y, seen.y, 0.05f) << expected->gameObject().name();
        }
    }
}

}  // namespace
