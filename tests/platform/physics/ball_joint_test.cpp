// The ball joint: a load coupled to a hook swings below it and falls once the joint goes.
#include <gtest/gtest.h>

#include "physics_scene.h"
#include "platform/physics/ball_joint.h"

namespace physics_test {
namespace {

using tl::Vec3;

// Hangs a 50 kg box from a kinematic one by a ball joint, runs 0.02 s physics steps and reads the
// load's position to tell whether it hangs or falls. The fixture leaves the joint uncoupled. A
// test that wants a coupling assigns connectedBody and then runs a step before it looks at
// coupled(), pushes the load or measures the swing.
class BallJointTest : public PhysicsTest {
protected:
    // A kinematic hook at (0, 10, 0) and a 50 kg load hanging 1.5 below it, its joint's anchor
    // at the hook's centre.
    BallJointTest()
        : hook(box("Hook", {0.f, 10.f, 0.f}, Vec3(0.4f))),
          load(box("Load", {0.f, 8.5f, 0.f})),
          hookBody(body(hook)),
          loadBody(body(load, 50.f)),
          joint(*load.addComponent<tl::BallJoint>()) {
        hookBody.isKinematic = true;
        joint.anchor = {0.f, 1.5f, 0.f};
        joint.swingLimit = 60.f;
        joint.twistLimit = 20.f;
    }
    // Carries the anchor from the load's own space into the world. At the start (0, 8.5, 0) plus
    // (0, 1.5, 0) gives the hook's centre, and a joint that holds keeps it there however the load
    // turns.
    Vec3 anchorInWorld() { return load.transform().transformPoint(joint.anchor); }

    // Members are initialised in this order, not in that of the constructor's list: the objects
    // must stay ahead of the bodies and the joint, which are added to them.
    tl::GameObject& hook;
    tl::GameObject& load;
    tl::RigidBody& hookBody;
    tl::RigidBody& loadBody;
    tl::BallJoint& joint;
};

TEST_F(BallJointTest, WithoutAConnectedBodyTheJointHoldsNothing) {
    steps(50);
    EXPECT_FALSE(joint.coupled());
    EXPECT_LT(load.transform().position().y, 5.f);
}

TEST_F(BallJointTest, ACoupledLoadSwingsAndFallsWhenTheJointIsRemoved) {
    joint.connectedBody = &hookBody;
    steps(1);
    ASSERT_TRUE(joint.coupled());
    loadBody.setVelocity({4.f, 0.f, 0.f});
    float minX = 0.f, maxX = 0.f;
    for (int i = 0; i < 200; ++i) {
        steps(1);
        Vec3 p = load.transform().position();
        minX = std::min(minX, p.x);
        maxX = std::max(maxX, p.x);
        // It hangs: the anchor stays at the hook and the load below it.
        ASSERT_LT(glm::length(anchorInWorld() - Vec3(0.f, 10.f, 0.f)), 0.05f) << "step " << i;
        // Rest height is 10 - 1.5 = 8.5, the lowest point of the arc, so swinging can only raise
        // the load; 0.1 is left for solver error.
        ASSERT_GT(p.y, 8.4f);
    }
    EXPECT_GT(maxX, 0.5f);   // swung out one way
    EXPECT_LT(minX, -0.3f);  // and back through the other

    // Moving the hook carries the load along.
    for (int i = 0; i < 100; ++i) {
        hook.transform().setPosition({0.05f * static_cast<float>(i), 10.f, 0.f});
        steps(1);
    }
    // The hook stopped at 0.05 * 99 = 4.95. The load may still be swinging about that x, hence the
    // wide tolerance.
    steps(100);
    EXPECT_NEAR(load.transform().position().x, 4.95f, 0.6f);

    engine.world().destroy(joint);
    steps(50);
    EXPECT_FALSE(load.getComponent<tl::BallJoint>());
    EXPECT_LT(load.transform().position().y, 5.f);
}

TEST_F(BallJointTest, SettingTheConnectedBodyCouplesWhereTheLoadIsNow) {
    steps(10);  // falling freely
    float at = load.transform().position().y;
    // Puts the hook's centre exactly on the anchor, 1.5 above the load, so the coupling has no gap
    // to close and the load should stay at this height.
    hook.transform().setPosition({0.f, at + 1.5f, 0.f});
    joint.connectedBody = &hookBody;
    steps(100);
    EXPECT_TRUE(joint.coupled());
    EXPECT_NEAR(load.transform().position().y, at, 0.2f);
    joint.connectedBody = nullptr;
    steps(40);
    EXPECT_FALSE(joint.coupled());
    EXPECT_LT(load.transform().position().y, at - 2.f);
}

TEST_F(BallJointTest, TheSwingStaysWithinTheLimit) {
    for (float limit : {10.f, 60.f}) {
        SCOPED_TRACE(limit);
        joint.swingLimit = limit;
        load.transform().setPositionAndRotation({0.f, 8.5f, 0.f}, tl::identityRotation());
        loadBody.setVelocity({0.f, 0.f, 0.f});
        // Both passes share one load and joint. A step without a connected body lets the previous
        // coupling go, so the next one forms at the restored upright pose with the new limit.
        joint.connectedBody = nullptr;
        steps(1);
        joint.connectedBody = &hookBody;
        steps(1);
        loadBody.setVelocity({8.f, 0.f, 0.f});
        float widest = 0.f;
        for (int i = 0; i < 100; ++i) {
            steps(1);
            // Points from the load's centre up to the anchor. Hanging straight it is (0, 1.5, 0),
            // whose normalised y of 1 gives an angle of 0; the clamp keeps rounding past 1 from
            // turning acos into NaN.
            Vec3 down = anchorInWorld() - load.transform().position();
            widest = std::max(
                widest, glm::degrees(std::acos(std::clamp(glm::normalize(down).y, -1.f, 1.f))));
        }
        // For a limit of 10 the widest swing must fall between 5 and 18 degrees, for 60 between 30
        // and 68. The lower bound shows that the load really swung.
        EXPECT_LT(widest, limit + 8.f);
        EXPECT_GT(widest, limit * 0.5f);
    }
}

TEST_F(BallJointTest, AConnectedBodyThatGoesAwayFreesTheLoad) {
    joint.connectedBody = &hookBody;
    steps(5);
    ASSERT_TRUE(joint.coupled());
    engine.world().destroy(hook);
    steps(40);
    // The test never clears the pointer itself: it has to become null because the hook was
    // destroyed.
    EXPECT_EQ(joint.connectedBody, nullptr);
    EXPECT_FALSE(joint.coupled());
    EXPECT_LT(load.transform().position().y, 7.f);
}

}  // namespace
}  // namespace physics_test
