// The animator's state machine: clips pose children by their keys, transitions follow the
// bool and trigger parameters, and enabling starts it over.
#include <gtest/gtest.h>

#include "platform/anim/animator.h"
#include "platform/scene/game_object.h"
#include "support/engine_fixture.h"

namespace {

using tl::Vec3;

class AnimatorTest : public testing_support::EngineTest {
protected:
    // A worker with an arm: "Swing" turns the arm 90 degrees about x and back down over one
    // second and moves the hand out; "Stand" holds the arm down.
    AnimatorTest() : worker(object("Worker")), arm(object("Arm")), hand(object("Hand")) {
        arm.transform().setParent(&worker.transform(), false);
        hand.transform().setParent(&arm.transform(), false);
        hand.transform().setLocalPosition({0.f, -1.f, 0.f});
        animator = worker.addComponent<tl::Animator>();
        animator->setEnabled(false);
        tl::AnimationClip stand{"Stand", 0.f, true, {{"Arm", {}, {{0.f, Vec3(0.f)}}, {}}}};
        tl::AnimationClip swing{"Swing", 0.f, false, {}};
        swing.tracks.push_back(
            {"Arm", {}, {{0.f, Vec3(0.f)}, {0.5f, Vec3(90.f, 0.f, 0.f)}, {1.f, Vec3(0.f)}}, {}});
        swing.tracks.push_back(
            {"Arm/Hand", {{0.f, Vec3(0.f, -1.f, 0.f)}, {0.5f, Vec3(0.f, -2.f, 0.f)}}, {}, {}});
        animator->clips = {stand, swing};
        animator->states = {{"Stand", "Stand", 1.f}, {"Swing", "Swing", 1.f}, {"Sit", "", 1.f}};
        tl::AnimatorTransition toSwing;
        toSwing.from = "Stand";
        toSwing.to = "Swing";
        toSwing.when = {"AxeSwing"};
        tl::AnimatorTransition back;
        back.from = "Swing";
        back.to = "Stand";
        back.afterClip = true;
        back.whenNot = {"AxeSwing"};
        tl::AnimatorTransition sit;
        sit.to = "Sit";
        sit.trigger = "Sit";
        animator->transitions = {toSwing, back, sit};
        animator->setEnabled(true);
    }
    float armAngle() { return tl::normalizedAngle(arm.transform().localEulerAngles().x); }
    void seconds(double s) { frames(static_cast<int>(std::lround(s * 60.0))); }

    tl::GameObject& worker;
    tl::GameObject& arm;
    tl::GameObject& hand;
    tl::Animator* animator;
};

TEST_F(AnimatorTest, AClipMovesAChildToItsKeyedPoseAndBack) {
    EXPECT_EQ(animator->currentState(), "Stand");
    seconds(0.5);
    EXPECT_NEAR(armAngle(), 0.f, 1e-3f);
    animator->setBool("AxeSwing", true);
    // Up to 90 degrees at 0.5 s, back down at 1 s; the hand out by then and staying out.
    auto expectedArm = [](float t) {
        return t <= 0.5f ? 180.f * t : std::max(0.f, 180.f * (1.f - t));
    };
    for (int frame = 0; frame < 70; ++frame) {
        frames(1);
        ASSERT_EQ(animator->currentState(), "Swing");
        float t = animator->stateTime();
        ASSERT_NEAR(armAngle(), expectedArm(t), 0.05f) << "at " << t;
        ASSERT_NEAR(hand.transform().localPosition().y, -1.f - 2.f * std::min(t, 0.5f), 1e-4f);
    }
    // Played through, it goes back only once the bool is cleared.
    animator->setBool("AxeSwing", false);
    frames(1);
    EXPECT_EQ(animator->currentState(), "Stand");
    EXPECT_NEAR(armAngle(), 0.f, 1e-3f);
}

TEST_F(AnimatorTest, ATriggerFiresOneTransitionAndIsConsumed) {
    animator->setTrigger("Sit");
    EXPECT_TRUE(animator->triggerSet("Sit"));
    frames(1);
    EXPECT_EQ(animator->currentState(), "Sit");
    EXPECT_FALSE(animator->triggerSet("Sit"));
    animator->play("Stand");
    frames(3);
    EXPECT_EQ(animator->currentState(), "Stand");
}

TEST_F(AnimatorTest, DisablingFreezesThePoseAndEnablingStartsOverInTheDefaultState) {
    animator->setBool("AxeSwing", true);
    frames(1);
    seconds(0.25);
    float frozen = armAngle();
    animator->setEnabled(false);
    seconds(1.0);
    EXPECT_EQ(armAngle(), frozen);
    animator->setEnabled(true);
    EXPECT_EQ(animator->currentState(), "Stand");
    animator->setBool("AxeSwing", false);
    frames(1);
    EXPECT_NEAR(armAngle(), 0.f, 1e-3f);
}

TEST_F(AnimatorTest, ScaledTimeDrivesTheClipAndNamesThatAreNotThereAreReported) {
    engine.clock().setTimeScale(0.0);
    animator->setBool("AxeSwing", true);
    seconds(1.0);
    EXPECT_NEAR(armAngle(), 0.f, 1e-3f);  // time stands still
    engine.clock().setTimeScale(1.0);

    tl::GameObject& other = object("Other");
    auto* broken = other.addComponent<tl::Animator>();
    broken->setEnabled(false);
    broken->clips = {{"Wave", 1.f, true, {{"Missing", {{0.f, Vec3(1.f)}}, {}, {}}}}};
    broken->states = {{"Idle", "NoSuchClip", 1.f}};
    broken->transitions = {{"Nowhere", "Idle", {}, {}, "", false}};
    broken->defaultState = "Absent";
    broken->setEnabled(true);
    frames(2);
    int warnings = 0;
    for (const std::string& l : logLines())
        warnings += l.find("Animator on /Other") != std::string::npos;
    EXPECT_EQ(warnings, 4);  // the child, the clip, the state and the default state
    EXPECT_EQ(broken->currentState(), "Idle");
}

}  // namespace
