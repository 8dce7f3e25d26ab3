// The physics world compares poses only where a transform's change stamp says it may have
// moved, skips the pose pass when nothing moved, and keeps the last contacts when nothing in
// the simulation changed. Each case here is a change that must still be seen.
#include <gtest/gtest.h>

#include <functional>

#include "physics_scene.h"

namespace physics_test {
namespace {

using tl::Vec3;

struct Driver : tl::Component {
    static constexpr const char* kTypeName = "MovedBetweenStepsDriver";
};

class MovedBetweenSteps : public PhysicsTest {
protected:
    std::string hitBelow(float x, float z = 0.f) {
        tl::RaycastHit hit;
        if (!physics().raycast({x, 10.f, z}, {0.f, -1.f, 0.f}, hit)) return "none";
        return hit.gameObject().name();
    }
    void sleepWell(tl::RigidBody& body) {
        for (int i = 0; i < 400 && !body.isSleeping(); ++i) steps(1);
        ASSERT_TRUE(body.isSleeping());
    }
};

// A static collider on a child, its parent moved by whatever moves transforms; rays cast
// right before (so the world is synced and otherwise unchanged) and right after.
TEST_F(MovedBetweenSteps, AColliderMovedThroughItsParentIsHitWhereItIsNow) {
    struct Case {
        const char* how;
        std::function<void(tl::GameObject& parent, tl::GameObject& other)> move;
        float hitAt;  // where the child is found afterwards (x); it sits 3 right of its parent
    };
    const Case cases[] = {
        {"code, no frame",
         [](tl::GameObject& p, tl::GameObject&) {
             p.transform().setPosition({6.f, 0.f, 0.f});
         },
         9.f},
        {"a tween, frames",
         [this](tl::GameObject& p, tl::GameObject& other) {
             tl::tweenLocalMove(*other.addComponent<Driver>(), p.transform(), {6.f, 0.f, 0.f}, 0.1);
             frames(12);  // the tween ends in an update, after the frame's physics step
         },
         9.f},
        {"re-parented under a moved object",
         [](tl::GameObject& p, tl::GameObject& other) {
             other.transform().setPosition({-6.f, 0.f, 0.f});
             p.transform().setParent(&other.transform(), false);
         },
         -3.f},
        {"the parent turned",
         [](tl::GameObject& p, tl::GameObject&) {
             p.transform().setLocalEulerAngles({0.f, 180.f, 0.f});
         },
         -3.f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.how);
        tl::GameObject& parent = object("Parent");
        tl::GameObject& other = object("Other");
        tl::GameObject& child = box("Child", {3.f, 0.f, 0.f});
        child.transform().setParent(&parent.transform(), true);
        EXPECT_EQ(hitBelow(3.f), "Child");
        EXPECT_EQ(hitBelow(3.f), "Child");  // and again, with nothing changed in between
        c.move(parent, other);
        EXPECT_EQ(hitBelow(c.hitAt), "Child");
        EXPECT_EQ(hitBelow(3.f), "none");
        engine.world().destroy(parent);
        engine.world().destroy(other);
        frames(1);
        EXPECT_EQ(physics().colliderCount(), 0u);
    }
}

TEST_F(MovedBetweenSteps, AParentsScaleReachesTheShapeBeforeTheNextRay) {
    tl::GameObject& parent = object("Parent");
    tl::GameObject& child = box("Child", {0.f, 0.f, 0.f});
    child.transform().setParent(&parent.transform(), true);
    tl::RaycastHit hit;
    ASSERT_TRUE(physics().raycast({0.f, 10.f, 0.f}, {0.f, -1.f, 0.f}, hit));
    EXPECT_NEAR(hit.point.y, 0.5f, 1e-4f);
    parent.transform().setLocalScale({1.f, 4.f, 1.f});
    ASSERT_TRUE(physics().raycast({0.f, 10.f, 0.f}, {0.f, -1.f, 0.f}, hit));
    EXPECT_NEAR(hit.point.y, 2.f, 1e-4f);
}

TEST_F(MovedBetweenSteps, ABodysScaleReachesItsPartsBeforeTheNextRay) {
    // A part on the body's own object, and one on a child: both scale with the body.
    tl::GameObject& b = box("Body", {0.f, 0.f, 0.f});
    body(b).isKinematic = true;
    tl::GameObject& part = box("Part", {4.f, 0.f, 0.f});
    part.transform().setParent(&b.transform(), true);
    steps(1);
    tl::RaycastHit hit;
    for (float x : {0.f, 4.f}) {
        ASSERT_TRUE(physics().raycast({x, 10.f, 0.f}, {0.f, -1.f, 0.f}, hit));
        EXPECT_NEAR(hit.point.y, 0.5f, 1e-4f);
    }
    b.transform().setLocalScale({1.f, 4.f, 1.f});
    for (float x : {0.f, 4.f}) {
        ASSERT_TRUE(physics().raycast({x, 10.f, 0.f}, {0.f, -1.f, 0.f}, hit));
        EXPECT_NEAR(hit.point.y, 2.f, 1e-4f);
        EXPECT_EQ(hit.rigidBody(), b.getComponent<tl::RigidBody>());
    }
}

TEST_F(MovedBetweenSteps, ADestroyedColliderIsMissedAtOnceThoughItLivesToTheFrameEnd) {
    tl::GameObject& b = box("Box", {0.f, 0.f, 0.f});
    EXPECT_EQ(hitBelow(0.f), "Box");
    engine.world().destroy(b);
    EXPECT_EQ(hitBelow(0.f), "none");
}

TEST_F(MovedBetweenSteps, ASleepingBodyIsWokenAndPushedByAKinematicNeighbourMovingIn) {
    ground();
    tl::GameObject& box1 = box("Box", {0.f, 0.5f, 0.f});
    tl::RigidBody& sleeper = body(box1);
    tl::GameObject& pusher = box("Pusher", {-3.f, 0.5f, 0.f});
    body(pusher).isKinematic = true;
    sleepWell(sleeper);
    for (int i = 0; i < 60; ++i) {
        pusher.transform().setPosition({-3.f + 0.05f * static_cast<float>(i), 0.5f, 0.f});
        steps(1);
    }
    // The pusher's face went from x -2.5 to 0.45: the box was pushed along ahead of it.
    EXPECT_GT(box1.transform().position().x, 0.8f);
}

TEST_F(MovedBetweenSteps, ATriggerMovedOntoASleepingBodyReportsBothWays) {
    ground();
    tl::GameObject& b = box("Box", {0.f, 0.5f, 0.f});
    sleepWell(body(b));
    tl::GameObject& sensor = trigger("Sensor", {10.f, 0.5f, 0.f});
    listen(b);
    steps(5);
    EXPECT_EQ(take(), Lines{});
    sensor.transform().setPosition({0.f, 0.5f, 0.f});
    steps(3);
    EXPECT_EQ(take(), Lines{"entered Sensor"});
    steps(20);  // a quiet world keeps its pairs
    EXPECT_EQ(take(), Lines{});
    EXPECT_TRUE(
        physics().touching(*b.getComponent<tl::Collider>(), *sensor.getComponent<tl::Collider>()));
    sensor.transform().setPosition({10.f, 0.5f, 0.f});
    steps(3);
    EXPECT_EQ(take(), Lines{"left Sensor"});
}

TEST_F(MovedBetweenSteps, APairEndsAsItsColliderLeavesAndBeginsAgainWhenItComesBack) {
    tl::GameObject& g = ground();
    tl::GameObject& b = box("Box", {0.f, 0.5f, 0.f});
    body(b);
    listen(b);
    steps(5);
    EXPECT_EQ(take(), Lines{"began Ground"});
    auto& collider = *b.getComponent<tl::Collider>();
    const auto& floor = *g.getComponent<tl::Collider>();
    ASSERT_TRUE(physics().touching(collider, floor));
    collider.setEnabled(false);
    EXPECT_FALSE(physics().touching(collider, floor));
    EXPECT_EQ(physics().touchingPairCount(), 0u);
    collider.setEnabled(true);
    steps(2);
    EXPECT_TRUE(physics().touching(collider, floor));
    EXPECT_EQ(take(), Lines{"began Ground"});
}

TEST_F(MovedBetweenSteps, ManyBodiesLeavingTogetherLeaveNoPairsOrMembersBehind) {
    ground();
    std::vector<tl::GameObject*> boxes;
    for (int i = 0; i < 50; ++i) {
        boxes.push_back(&box("Box", {static_cast<float>(i % 10) * 2.f - 9.f, 0.5f,
                                     static_cast<float>(i / 10) * 2.f - 4.f}));
        body(*boxes.back());
    }
    tl::GameObject& keep = *boxes[25];
    steps(5);
    EXPECT_EQ(physics().touchingPairCount(), 50u);
    for (tl::GameObject* b : boxes)
        if (b != &keep) engine.world().destroy(*b);
    frames(1, 0.02);
    EXPECT_EQ(physics().bodyCount(), 1u);
    EXPECT_EQ(physics().colliderCount(), 2u);
    EXPECT_EQ(physics().touchingPairCount(), 1u);
    EXPECT_EQ(hitBelow(keep.transform().position().x, keep.transform().position().z), "Box");
    EXPECT_EQ(hitBelow(-9.f, -4.f), "Ground");
}

}  // namespace
}  // namespace physics_test
