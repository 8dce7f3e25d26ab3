// Rigid bodies: falling and resting, freezes, kinematic motion, removal at run time, and
// colliders that follow their transforms.
#include <gtest/gtest.h>

#include "physics_scene.h"
#include "platform/app/log.h"
#include "platform/tween/tween_system.h"

namespace physics_test {
namespace {

using tl::Constraints;
using tl::Vec3;

// Adds nothing to PhysicsTest; the empty subclass just gives these tests their own suite name.
class RigidBodyTest : public PhysicsTest {};

TEST_F(RigidBodyTest, ABoxFallsAndComesToRestOnTheGround) {
    tl::GameObject& g = ground();
    tl::GameObject& b = box("Box", {0.f, 5.f, 0.f});
    tl::RigidBody& rb = body(b);
    listen(b);
    // Both objects write to one shared list, so the prefix is what tells the ground's lines from
    // the box's.
    listen(g, "ground ");
    steps(25);
    EXPECT_LT(b.transform().position().y, 4.f);  // it is falling
    EXPECT_LT(rb.velocity().y, -2.f);
    steps(200);
    // The box is 1 m high and the ground's top is at 0, so a resting centre is at 0.5. The
    // tolerance leaves room for the small gap or sinking of a solver contact.
    EXPECT_NEAR(b.transform().position().y, 0.5f, 0.02f);
    EXPECT_NEAR(b.transform().position().x, 0.f, 1e-3f);
    EXPECT_LT(glm::length(rb.velocity()), 0.05f);
    EXPECT_LT(tl::angleBetween(b.transform().rotation(), tl::identityRotation()), 1.f);
    // Touching began once, for both objects, and resting does not repeat it.
    EXPECT_EQ(take(), (Lines{"ground began Box", "began Ground"}));
    EXPECT_TRUE(
        physics().touching(*b.getComponent<tl::Collider>(), *g.getComponent<tl::Collider>()));
}

TEST_F(RigidBodyTest, AFrozenBodyDoesNotFallButFollowsASetTransform) {
    ground();
    tl::GameObject& b = box("Box", {0.f, 5.f, 0.f});
    tl::RigidBody& rb = body(b);
    rb.freezeAll();
    steps(50);
    // Compared exactly: a frozen body may not drift even by a rounding error over the 50 steps.
    EXPECT_EQ(b.transform().position(), Vec3(0.f, 5.f, 0.f));
    // Set while frozen, this pose has to reach the simulated body too. Otherwise the body would
    // resume from x = 0 once the constraints are cleared, and the last check would fail.
    b.transform().setPosition({3.f, 2.f, 1.f});
    b.transform().setEulerAngles({0.f, 90.f, 0.f});
    steps(50);
    EXPECT_EQ(b.transform().position(), Vec3(3.f, 2.f, 1.f));
    EXPECT_NEAR(b.transform().eulerAngles().y, 90.f, 1e-3f);
    // Cleared, it falls from where it was put.
    rb.clearConstraints();
    steps(200);
    EXPECT_NEAR(b.transform().position().y, 0.5f, 0.02f);
    EXPECT_NEAR(b.transform().position().x, 3.f, 1e-2f);
}

// Runs one fall per constraint set and compares the movement axis by axis.
TEST_F(RigidBodyTest, FrozenAxesHoldWhileTheOthersMove) {
    struct Case {
        Constraints freeze;
        Vec3 expectMoved;  // 1 where the body moves along that axis
    };
    const Case cases[] = {
        {Constraints::None, {1.f, 1.f, 1.f}},
        {Constraints::FreezePositionX, {0.f, 1.f, 1.f}},
        {Constraints::FreezePositionY | Constraints::FreezePositionZ, {1.f, 0.f, 0.f}},
        {Constraints::FreezePosition, {0.f, 0.f, 0.f}},
    };
    for (const Case& c : cases) {
        // A new box per case keeps the velocity and constraints of one case out of the next.
        tl::GameObject& b = box("Box", {0.f, 50.f, 0.f});
        tl::RigidBody& rb = body(b);
        rb.constraints = c.freeze;
        // X and z get a push and y has gravity, so an axis that stays still can only have been
        // held by its constraint.
        rb.setVelocity({2.f, 0.f, 2.f});
        steps(25);
        Vec3 moved = b.transform().position() - Vec3(0.f, 50.f, 0.f);
        for (int axis = 0; axis < 3; ++axis) {
            SCOPED_TRACE(testing::Message() << "freeze " << int(c.freeze) << " axis " << axis);
            // Half a metre is far beyond solver noise, so a free axis has to show real travel,
            // while a frozen one below must show exactly none.
            if (c.expectMoved[axis] > 0.f)
                EXPECT_GT(std::abs(moved[axis]), 0.5f);
            else
                EXPECT_EQ(moved[axis], 0.f);
        }
        engine.world().destroy(b);
        // Destruction waits for a frame to end. This very short one frees the old box before the
        // next is put in the same place.
        frames(1, 0.001);
    }
}

TEST_F(RigidBodyTest, GravityCanBeSwitchedOffAndDragSlowsABody) {
    tl::GameObject& floating = box("Floating", {0.f, 10.f, 0.f});
    tl::RigidBody& f = body(floating);
    f.useGravity = false;
    // Ten metres apart, the two boxes cannot touch during the test, so drag is the one difference
    // between them.
    tl::GameObject& dragged = box("Dragged", {10.f, 10.f, 0.f});
    tl::RigidBody& d = body(dragged);
    d.useGravity = false;
    d.drag = 5.f;
    steps(1);
    f.setVelocity({1.f, 0.f, 0.f});
    d.setVelocity({1.f, 0.f, 0.f});
    steps(50);
    EXPECT_NEAR(floating.transform().position().y, 10.f, 1e-4f);
    // The undragged box is the control: it keeps its 1 m/s, which shows that the loss checked next
    // comes from drag and not from the simulation itself.
    EXPECT_NEAR(f.velocity().x, 1.f, 1e-3f);
    EXPECT_LT(d.velocity().x, 0.1f);
}

TEST_F(RigidBodyTest, AKinematicBodyFollowsItsTransformAndPushesDynamicOnes) {
    ground();
    tl::GameObject& pusher = box("Pusher", {-3.f, 0.5f, 0.f});
    body(pusher).isKinematic = true;
    tl::GameObject& crate = box("Crate", {0.f, 0.5f, 0.f});
    body(crate);
    steps(5);
    for (int i = 0; i < 100; ++i) {
        // Moves of 0.05 m are small against the 1 m boxes, so the pusher meets the crate's side
        // instead of jumping past it. The last one, i = 99, ends at -3 + 4.95 = 1.95.
        pusher.transform().setPosition({-3.f + 0.05f * static_cast<float>(i), 0.5f, 0.f});
        steps(1);
    }
    EXPECT_NEAR(pusher.transform().position().x, 1.95f, 1e-5f);  // never moved by physics
    // Two 1 m boxes touch with their centres 1 m apart, so a crate ahead of the pusher is near
    // 2.95. The bound of 2.3 leaves room for overlap but still rules out a crate left behind.
    EXPECT_GT(crate.transform().position().x, 2.3f);             // pushed ahead of it
}

TEST_F(RigidBodyTest, AKinematicBodyPlacedFarAwayPushesNothingOnArrival) {
    ground();
    tl::GameObject& hook = box("Hook", {20.f, 0.5f, 0.f});  // put down from the crate's right
    body(hook).isKinematic = true;
    tl::GameObject& crate = box("Crate", {0.f, 0.5f, 0.f});
    tl::RigidBody& c = body(crate);
    steps(20);
    // The hook covers 19.1 m in one step. A velocity worked out from that distance would be huge,
    // and the contact would pass it on to the crate. The remaining overlap is 1 - 0.9 = 0.1 m.
    hook.transform().setPosition({0.9f, 0.5f, 0.f});  // overlapping the crate a little
    steps(1);
    EXPECT_LT(glm::length(c.velocity()), 5.f);  // nudged apart, not flung at 1000 m/s
}

TEST_F(RigidBodyTest, ASecondBodyOnOneObjectIsIgnoredWithAMessage) {
    tl::GameObject& b = box("Box", {0.f, 10.f, 0.f});
    tl::RigidBody& first = body(b);
    tl::RigidBody& second = body(b);
    steps(10);
    EXPECT_TRUE(first.inSimulation());
    EXPECT_FALSE(second.inSimulation());
    // The collider must stay with the body that came first, not with the one added last.
    EXPECT_EQ(b.getComponent<tl::Collider>()->attachedRigidBody(), &first);
    // Stops the test here if nothing was logged, since back() on an empty list is undefined.
    ASSERT_FALSE(logLines().empty());
    EXPECT_NE(logLines().back().find("has a rigid body already"), std::string::npos);
    first.setEnabled(false);  // the other takes over
    // The second body was refused while the first held the object. Switching it off and on lets it
    // try again now that the place is free.
    second.setEnabled(false);
    second.setEnabled(true);
    steps(1);
    EXPECT_TRUE(second.inSimulation());
    EXPECT_EQ(b.getComponent<tl::Collider>()->attachedRigidBody(), &second);
}

TEST_F(RigidBodyTest, RemovingTheBodyLeavesTheObjectMovingWithItsParent) {
    tl::GameObject& carrier = object("Carrier");
    tl::GameObject& load = box("Load", {0.f, 5.f, 0.f});
    load.transform().setParent(&carrier.transform());
    tl::RigidBody& rb = body(load);
    steps(10);
    float fallen = load.transform().position().y;
    EXPECT_LT(fallen, 5.f);
    // Destroys the component alone; the object and its collider stay.
    engine.world().destroy(rb);
    steps(1);
    EXPECT_EQ(load.getComponent<tl::RigidBody>(), nullptr);
    // Taken after the step that follows the removal, so a later difference could only come from
    // something still writing the pose.
    Vec3 local = load.transform().localPosition();
    carrier.transform().setPosition({4.f, 1.f, 0.f});
    steps(20);
    // Exact equality over 20 steps: a leftover body would go on falling and change the local
    // position.
    EXPECT_EQ(load.transform().localPosition(), local);
    EXPECT_NEAR(load.transform().position().x, 4.f, 1e-5f);
    // Its collider now follows it as a static part of the scene.
    tl::RaycastHit hit;
    ASSERT_TRUE(physics().raycast({4.f, 20.f, 0.f}, {0.f, -1.f, 0.f}, hit));
    EXPECT_EQ(&hit.gameObject(), &load);
    // The carrier rose by 1 and the box's top is 0.5 above its centre. If the load had fallen to
    // 4.8, the ray would hit at 6.3.
    EXPECT_NEAR(hit.point.y, fallen + 1.f + 0.5f, 1e-3f);
}

TEST_F(RigidBodyTest, CollidersFollowParentsCodeAndTweens) {
    tl::GameObject& arm = object("Arm");
    tl::GameObject& hand = box("Hand", {0.f, 0.f, 0.f});
    // With false the local pose is kept as it is, and the next line then sets it relative to the
    // arm.
    hand.transform().setParent(&arm.transform(), false);
    hand.transform().setLocalPosition({0.f, 0.f, 2.f});
    tl::GameObject& gate = box("Gate", {10.f, 0.f, 0.f});
    steps(1);
    // Casts straight down and returns the object hit, or null for a miss. The pointer refers to
    // the scene's object, so it outlives the local hit.
    auto hits = [&](Vec3 from) {
        tl::RaycastHit hit;
        return physics().raycast(from, {0.f, -1.f, 0.f}, hit) ? &hit.gameObject() : nullptr;
    };
    EXPECT_EQ(hits({0.f, 5.f, 2.f}), &hand);
    arm.transform().setEulerAngles({0.f, 90.f, 0.f});  // by the parent: the hand swings to +x
    // No step runs between the turn and the query, so the raycast itself must see the new pose. A
    // turn of 90 degrees about y takes (0, 0, 2) to (2, 0, 0).
    EXPECT_EQ(hits({2.f, 5.f, 0.f}), &hand);
    EXPECT_EQ(hits({0.f, 5.f, 2.f}), nullptr);
    gate.transform().setPosition({10.f, 0.f, 5.f});  // by code
    EXPECT_EQ(hits({10.f, 5.f, 5.f}), &gate);
    // The tween call needs a component beside the transform it moves; ContactLog serves as that
    // component here.
    auto* mover = gate.addComponent<ContactLog>();
    tl::tweenLocalMove(*mover, gate.transform(), {-10.f, 0.f, 5.f}, 0.5);
    // The frames must outlast the half-second tween, because the checks expect the gate at its end
    // point and nothing at its start.
    frames(40);
    EXPECT_EQ(hits({-10.f, 5.f, 5.f}), &gate);
    EXPECT_EQ(hits({10.f, 5.f, 5.f}), nullptr);
}

TEST_F(RigidBodyTest, ACollidersSizeFollowsItsObjectsScale) {
    tl::GameObject& b = box("Box", {0.f, 0.f, 0.f});
    b.transform().setLocalScale({1.f, 4.f, 1.f});
    tl::RaycastHit hit;
    ASSERT_TRUE(physics().raycast({0.f, 10.f, 0.f}, {0.f, -1.f, 0.f}, hit));
    // Half of the scaled height: 4 / 2 = 2. Again no step runs first, so a query picks up a new
    // scale by itself.
    EXPECT_NEAR(hit.point.y, 2.f, 1e-4f);
    b.transform().setLocalScale({1.f, 1.f, 1.f});
    ASSERT_TRUE(physics().raycast({0.f, 10.f, 0.f}, {0.f, -1.f, 0.f}, hit));
    EXPECT_NEAR(hit.point.y, 0.5f, 1e-4f);
}

TEST_F(RigidBodyTest, CollidersOfInactiveObjectsLeaveTheWorldAndComeBack) {
    tl::GameObject& b = box("Box", {0.f, 0.f, 0.f});
    auto ray = [&] {
        tl::RaycastHit hit;
        return physics().raycast({0.f, 10.f, 0.f}, {0.f, -1.f, 0.f}, hit);
    };
    EXPECT_TRUE(ray());
    b.setActive(false);
    EXPECT_FALSE(ray());
    // The collider is taken out of the scene, not merely skipped by rays, so the count falls to
    // zero.
    EXPECT_EQ(physics().colliderCount(), 0u);
    b.setActive(true);
    EXPECT_TRUE(ray());
    // The object stays active here; disabling the collider alone must be enough.
    b.getComponent<tl::BoxCollider>()->setEnabled(false);
    EXPECT_FALSE(ray());
}

TEST_F(RigidBodyTest, ABodyIsMadeOfTheCollidersBelowIt) {
    // A dumbbell: two child spheres under one body fall and land together.
    ground();
    tl::GameObject& bar = object("Bar");
    bar.transform().setPosition({0.f, 3.f, 0.f});
    for (float x : {-1.f, 1.f}) {
        tl::GameObject& end = object("End");
        end.transform().setParent(&bar.transform(), false);
        end.transform().setLocalPosition({x, 0.f, 0.f});
        end.addComponent<tl::SphereCollider>()->radius = 0.5f;
    }
    // Added after the children, so the body has to gather colliders that already exist below it.
    tl::RigidBody& rb = body(bar, 2.f);
    steps(200);
    EXPECT_NEAR(bar.transform().position().y, 0.5f, 0.02f);
    for (float x : {-1.f, 1.f}) {
        tl::RaycastHit hit;
        ASSERT_TRUE(physics().raycast({x, 10.f, 0.f}, {0.f, -1.f, 0.f}, hit));
        // The hit names two things: the body on the parent, and the child object that owns the
        // collider.
        EXPECT_EQ(hit.rigidBody(), &rb);
        EXPECT_EQ(hit.gameObject().name(), "End");
        // A sphere of radius 0.5 resting with its centre at 0.5 has its top at 1.
        EXPECT_NEAR(hit.point.y, 1.f, 0.02f);
    }
}

TEST_F(RigidBodyTest, BadValuesGetAMessageNotACrash) {
    tl::GameObject& b = box("Box", {0.f, 3.f, 0.f});
    tl::RigidBody& rb = body(b, -2.f);
    // Zero, negative and NaN in one size: three bad parts, but a single warning is expected.
    b.getComponent<tl::BoxCollider>()->size = {0.f, -1.f, std::nanf("")};
    steps(5);
    EXPECT_LT(b.transform().position().y, 3.f);  // falls as a body of mass 1
    int warnings = 0;
    // rfind with position 0 matches only at the start of the line, and the comparison adds 1 or 0
    // to the count.
    for (const std::string& l : logLines()) warnings += l.rfind("warning: ", 0) == 0;
    EXPECT_EQ(warnings, 2);  // once for the mass, once for the size
    // A NaN position given to a live body must not spread into its velocity, which would stay NaN
    // in later steps.
    b.transform().setPosition({std::nanf(""), 0.f, 0.f});
    steps(5);
    EXPECT_TRUE(std::isfinite(rb.velocity().y));
}

}  // namespace
}  // namespace physics_test
