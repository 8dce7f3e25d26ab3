// Ray casts: the nearest hit, lengths, layer masks, triggers; rays from the camera.
#include <gtest/gtest.h>

#include "physics_scene.h"
#include "platform/camera/camera.h"

namespace physics_test {
namespace {

using tl::Vec3;

// Casts rays at a row of boxes, at the parts of a body and through a camera's screen points, and
// checks which object is struck and where. The constructor lays out the row afresh for each test,
// so it is also present in those that add objects of their own. hitName() reduces a cast to the
// name of the object struck, or "none" for a miss, which lets a table of cases compare plain
// strings.
class Raycast : public PhysicsTest {
protected:
    // Boxes in a row along +z: Near (layer 0) at z 5, Far (layer 9) at z 10, Ignored
    // (layer 2) at z 2, Sensor (a trigger, layer 4) at z 15.
    Raycast() {
        box("Near", {0.f, 0.f, 5.f});
        box("Far", {0.f, 0.f, 10.f}).setLayer(9);
        box("Ignored", {0.f, 0.f, 2.f}).setLayer(2);
        trigger("Sensor", {0.f, 0.f, 15.f}, Vec3(1.f)).setLayer(4);
    }
    // The default mask leaves out layer 2, so a plain cast along the row passes through Ignored,
    // the closest box, and reports Near.
    std::string hitName(Vec3 from, Vec3 dir, float dist = tl::kUnlimited,
                        std::uint32_t mask = tl::kDefaultRaycastLayers) {
        tl::RaycastHit hit;
        if (!physics().raycast(from, dir, hit, dist, mask)) return "none";
        return hit.gameObject().name();
    }
};

TEST_F(Raycast, TheNearestHitWithItsPointDistanceAndCollider) {
    tl::RaycastHit hit;
    ASSERT_TRUE(physics().raycast({0.f, 0.f, 0.f}, {0.f, 0.f, 2.f}, hit));  // length ignored
    EXPECT_EQ(hit.gameObject().name(), "Near");
    // Near is 1 wide and centred at z 5, so its front face is at 4.5. Distance is in world units:
    // counted in lengths of the direction given, which is 2 long, it would be 2.25.
    EXPECT_NEAR(hit.distance, 4.5f, 1e-4f);
    EXPECT_NEAR(hit.point.z, 4.5f, 1e-4f);
    EXPECT_NEAR(hit.normal.z, -1.f, 1e-4f);
    EXPECT_EQ(hit.collider, hit.gameObject().getComponent<tl::Collider>());
    // The boxes of the row have colliders but no body, so there is none to report.
    EXPECT_EQ(hit.rigidBody(), nullptr);
}

TEST_F(Raycast, MasksLengthsAndDirections) {
    const Vec3 o(0.f), z(0.f, 0.f, 1.f);
    struct Case {
        const char* why;
        Vec3 from, dir;
        float dist;
        std::uint32_t mask;
        const char* want;
    };
    // Near's face is at 4.5, so a length of 4 stops short of it and 4.6 just reaches it. A zero
    // direction and a NaN origin must count as misses.
    const Case cases[] = {
        {"default mask skips layer 2", o, z, tl::kUnlimited, tl::kDefaultRaycastLayers, "Near"},
        {"every layer", o, z, tl::kUnlimited, tl::kAllLayers, "Ignored"},
        {"layer 9 only", o, z, tl::kUnlimited, tl::layerBit(9), "Far"},
        {"triggers are hit", o, z, tl::kUnlimited, tl::layerBit(4), "Sensor"},
        {"too short", o, z, 4.f, tl::kDefaultRaycastLayers, "none"},
        {"just long enough", o, z, 4.6f, tl::kDefaultRaycastLayers, "Near"},
        {"a mask of nothing", o, z, tl::kUnlimited, 0u, "none"},
        {"backwards", o, -z, tl::kUnlimited, tl::kAllLayers, "none"},
        {"zero direction", o, Vec3(0.f), tl::kUnlimited, tl::kAllLayers, "none"},
        {"from far away, unlimited",
         {0.f, 0.f, -5000.f},
         z,
         tl::kUnlimited,
         tl::kAllLayers,
         "Ignored"},
        {"not a number", {std::nanf(""), 0.f, 0.f}, z, tl::kUnlimited, tl::kAllLayers, "none"},
    };
    for (const Case& c : cases) EXPECT_EQ(hitName(c.from, c.dir, c.dist, c.mask), c.want) << c.why;
}

TEST_F(Raycast, ALayerNineMaskHitsOnlyLayerNineAlsoOnABodysParts) {
    // One body with two colliders on child objects, the nearer on another layer than the farther.
    // It stands at x 20 to keep the row out of its rays.
    tl::GameObject& machine = object("Machine");
    machine.transform().setPosition({20.f, 0.f, 0.f});
    tl::GameObject& cab = box("Cab", {20.f, 0.f, 3.f});
    cab.transform().setParent(&machine.transform(), true);
    tl::GameObject& bucket = box("Bucket", {20.f, 0.f, 6.f});
    bucket.transform().setParent(&machine.transform(), true);
    bucket.setLayer(9);
    tl::RigidBody& rb = body(machine);
    // Kinematic, so that gravity does not carry the parts off the ray's height during the step.
    rb.isKinematic = true;
    steps(1);
    EXPECT_EQ(hitName({20.f, 0.f, 0.f}, {0.f, 0.f, 1.f}), "Cab");
    // The layer that counts is that of the collider's own object. Cab is nearer but is skipped,
    // and Machine, which holds the body, was never put on layer 9.
    EXPECT_EQ(hitName({20.f, 0.f, 0.f}, {0.f, 0.f, 1.f}, tl::kUnlimited, tl::layerBit(9)),
              "Bucket");
}

TEST_F(Raycast, ARayFromTheCameraThroughAScreenPointHitsWhatIsDrawnThere) {
    tl::GameObject& cam = object("Camera");
    cam.transform().setPosition({0.f, 8.f, -12.f});
    cam.transform().lookAt({0.f, 0.f, 0.f});
    tl::Camera& camera = *cam.addComponent<tl::Camera>();
    ASSERT_EQ(tl::Camera::main(), &camera);
    // Ground on layer 9, and boxes scattered over it.
    tl::GameObject& floor = box("Floor", {0.f, -0.5f, 0.f}, {60.f, 1.f, 60.f});
    floor.setLayer(9);
    std::vector<tl::GameObject*> targets;
    for (Vec3 at : {Vec3(0.f, 0.5f, 0.f), Vec3(-6.f, 0.5f, 4.f), Vec3(7.f, 0.5f, -3.f)})
        targets.push_back(&box("Target", at));
    for (tl::GameObject* t : targets) {
        // A round trip: the target's centre is projected to the screen, and the ray cast back
        // through that point must strike the same target.
        Vec3 screen = camera.worldToScreenPoint(t->transform().position());
        // A positive z means the target is in front of the camera; without that the screen point
        // would say nothing about where to cast.
        ASSERT_GT(screen.z, 0.f);
        EXPECT_GE(screen.x, 0.f);
        EXPECT_LE(screen.x, 1280.f);
        tl::RaycastHit hit;
        ASSERT_TRUE(physics().raycast(camera.screenPointToRay({screen.x, screen.y}), hit));
        EXPECT_EQ(&hit.gameObject(), t);
    }
    // The middle of the screen looks at the origin; above the horizon there is nothing.
    tl::Ray middle = camera.screenPointToRay({640.f, 360.f});
    // From the camera at (0, 8, -12) to the origin is (0, -8, 12). The dot product of two unit
    // vectors is 1 when they point the same way.
    EXPECT_NEAR(glm::dot(middle.direction, glm::normalize(Vec3(0.f, -8.f, 12.f))), 1.f, 1e-5f);
    tl::RaycastHit hit;
    // Screen y counts down from the top, so this is the middle of the top edge, and its ray must
    // pass above the floor and all the boxes.
    EXPECT_FALSE(physics().raycast(camera.screenPointToRay({640.f, 0.f}), hit));
    // Top-left lies up and to the left.
    tl::Ray corner = camera.screenPointToRay({0.f, 0.f});
    EXPECT_LT(glm::dot(corner.direction, cam.transform().right()), 0.f);
    EXPECT_GT(glm::dot(corner.direction, cam.transform().up()), 0.f);
    // Tap-to-walk: only the layer-9 ground counts.
    Vec3 spot = camera.worldToScreenPoint({3.f, 0.f, 3.f});
    // The floor is centred at y -0.5 and 1 thick, so its top is at 0 and (3, 0, 3) lies on it. The
    // cast has to return to that spot. The mask keeps the targets out, but Far shares layer 9, so
    // the test also checks which object was struck.
    ASSERT_TRUE(physics().raycast(camera.screenPointToRay({spot.x, spot.y}), hit, tl::kUnlimited,
                                  tl::layerBit(9)));
    EXPECT_EQ(&hit.gameObject(), &floor);
    EXPECT_NEAR(hit.point.x, 3.f, 1e-3f);
    EXPECT_NEAR(hit.point.z, 3.f, 1e-3f);
}

TEST_F(Raycast, TheMainCameraIsTheDeepestThenTheLastSwitchedOn) {
    tl::GameObject& a = object("A");
    tl::GameObject& b = object("B");
    tl::Camera& ca = *a.addComponent<tl::Camera>();
    tl::Camera& cb = *b.addComponent<tl::Camera>();
    // Depths are equal here, so the camera switched on last wins, and B's was added second.
    EXPECT_EQ(tl::Camera::main(), &cb);
    // Switching A off and on makes it the latest, which moves the choice to it without any change
    // of depth.
    a.setActive(false);
    a.setActive(true);
    EXPECT_EQ(tl::Camera::main(), &ca);
    a.setActive(false);
    EXPECT_EQ(tl::Camera::main(), &cb);
    a.setActive(true);
    // A has just been switched on again and would win a tie; the greater depth outweighs that.
    cb.depth = 1.f;
    EXPECT_EQ(tl::Camera::main(), &cb);
    b.setActive(false);
    a.setActive(false);
    EXPECT_EQ(tl::Camera::main(), nullptr);
}

}  // namespace
}  // namespace physics_test
