// The crane hook: a "Connect" load that bumps into it hangs from it by the load's ball joint,
// one load at a time, until the release button frees it.
#include <gtest/gtest.h>

#include "platform/physics/ball_joint.h"
#include "platform/physics/rigid_body.h"
#include "support/scene_fixture.h"
#include "vehicles/Connectable.h"

namespace {

// A kinematic hook, 2 units tall, at (0, 10, 0) and loads resting on the ground far from it.
std::string load(const std::string& name, const std::string& tag, float x, bool joint) {
    std::string s = "  - name: " + name + "\n    tag: " + tag + "\n    position: [" +
                    std::to_string(x) + ", 0.5, 20]\n    components:\n" +
                    "      - {type: BoxCollider}\n      - {type: RigidBody, mass: 20}\n";
    if (joint) s += "      - {type: BallJoint, anchor: [-0.5, 0, 0], swingLimit: 60}\n";
    return s;
}

const std::string kScene = R"(
objects:
  - name: Ground
    position: [0, -0.5, 0]
    components: [{type: BoxCollider, size: [100, 1, 100]}]
  - name: Hook
    position: [0, 10, 0]
    components:
      - {type: BoxCollider, size: [0.4, 2, 0.4]}
      - {type: RigidBody, isKinematic: true}
      - {type: Connectable, connectedTag: Connect}
)" + load("LoadA", "Connect", -20.f, true) +
                           load("LoadB", "Connect", -10.f, true) +
                           load("NoJoint", "Connect", 10.f, false) +
                           load("Untagged", "Untagged", 20.f, true);

class HookTest : public testing_support::GameSceneTest {
protected:
    void SetUp() override {
        loadText(kScene);
        frames(1);
    }
    game::Connectable& hook() { return component<game::Connectable>("/Hook"); }
    tl::RigidBody& hookBody() { return component<tl::RigidBody>("/Hook"); }
    float height(const std::string& name) { return at("/" + name).transform().position().y; }
    tl::BallJoint* joint(const std::string& name) {
        return at("/" + name).getComponent<tl::BallJoint>();
    }

    // Puts the load against one side of the hook (+1: its +x side, low; -1: its -x side,
    // high, clear of a load hanging on the other side), then lets two steps pass.
    void touch(const std::string& name, int side = 1) {
        tl::GameObject& o = at("/" + name);
        o.transform().setPosition({side * 0.695f, side > 0 ? 9.6f : 10.4f, 0.f});
        o.transform().setRotation(tl::Quat(1.f, 0.f, 0.f, 0.f));
        o.getComponent<tl::RigidBody>()->setVelocity(tl::Vec3(0.f));
        o.getComponent<tl::RigidBody>()->setAngularVelocity(tl::Vec3(0.f));
        frames(3);
    }
    // Hanging loads stay up with the hook; free ones fall to the ground within a second.
    bool hangs(const std::string& name) {
        frames(60);
        return height(name) > 7.f;
    }
};

TEST_F(HookTest, ATouchingLoadHangsUntilReleasedAndFallsFree) {
    touch("LoadA");
    EXPECT_TRUE(hook().isConnect);
    EXPECT_EQ(hook().currentConnected, &at("/LoadA"));
    EXPECT_EQ(joint("LoadA")->connectedBody, &hookBody());
    EXPECT_TRUE(hangs("LoadA"));

    // It goes where the hook goes.
    for (int i = 1; i <= 60; ++i) {
        at("/Hook").transform().setPosition({0.05f * static_cast<float>(i), 10.f, 0.f});
        frames(1);
    }
    frames(120);
    EXPECT_NEAR(at("/LoadA").transform().position().x, 3.f, 1.5f);
    EXPECT_GT(height("LoadA"), 7.f);

    const tl::OperationDesc* detach = hook().type().operation("Detach");
    ASSERT_NE(detach, nullptr);  // bound to the release button by name
    detach->call(hook(), 0);
    EXPECT_TRUE(hook().isButtonPressed);
    frames(1);  // carried out in the frame's update; the joint goes at the frame's end
    EXPECT_FALSE(hook().isConnect);
    EXPECT_FALSE(hook().isButtonPressed);
    EXPECT_EQ(joint("LoadA"), nullptr);
    EXPECT_FALSE(hangs("LoadA"));
}

TEST_F(HookTest, OnlyTaggedLoadsWithAJointAreCoupled) {
    for (const char* name : {"NoJoint", "Untagged"}) {
        touch(name);
        EXPECT_FALSE(hook().isConnect) << name;
        EXPECT_FALSE(hangs(name)) << name;
    }
    EXPECT_EQ(joint("Untagged")->connectedBody, nullptr);
}

TEST_F(HookTest, AReleasedLoadIsNotTakenAgain) {
    touch("LoadA");
    hook().Detach();
    frames(1);
    ASSERT_FALSE(hangs("LoadA"));
    touch("LoadA");
    EXPECT_FALSE(hook().isConnect);
    EXPECT_FALSE(hangs("LoadA"));
}

TEST_F(HookTest, TheHookHoldsOneLoadAtATime) {
    touch("LoadA");
    touch("LoadB", -1);
    // The second load is not coupled: it would hang with no way to release it.
    EXPECT_EQ(hook().currentConnected, &at("/LoadA"));
    EXPECT_EQ(joint("LoadB")->connectedBody, nullptr);
    EXPECT_FALSE(hangs("LoadB"));
    EXPECT_TRUE(hangs("LoadA"));

    hook().Detach();
    frames(1);
    EXPECT_FALSE(hangs("LoadA"));
    // Free again: the other load is taken now.
    touch("LoadB", -1);
    EXPECT_EQ(hook().currentConnected, &at("/LoadB"));
    EXPECT_TRUE(hangs("LoadB"));
}

TEST_F(HookTest, ALoadTakenOutOfTheSceneFreesTheHook) {
    // A drop zone switches the carried load off without a release.
    touch("LoadA");
    at("/LoadA").setActive(false);
    frames(1);
    touch("LoadB", -1);
    EXPECT_EQ(hook().currentConnected, &at("/LoadB"));
    EXPECT_TRUE(hangs("LoadB"));
}

TEST_F(HookTest, AReleasePressedWithNothingOnTheHookIsDropped) {
    hook().Detach();
    EXPECT_FALSE(hook().isButtonPressed);
    frames(5);
    touch("LoadA");
    EXPECT_TRUE(hook().isConnect);
    EXPECT_TRUE(hangs("LoadA"));
    EXPECT_NE(joint("LoadA"), nullptr);
}

}  // namespace
