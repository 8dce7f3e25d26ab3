/*
 * Runs tweens through the real engine frame by frame and checks where the target's transform ends
 * up. Each test starts a tween with an owner component and a target transform, advances time with
 * frames(), then reads the transform, a completion counter or the engine's live tween count.
 * Frames last a sixtieth of a second, so durations in seconds translate directly into frame
 * counts. The fixture supplies a fresh target and a separate owner object, which lets either be
 * destroyed without the other.
 */
#include "platform/tween/tween_system.h"

#include <gtest/gtest.h>

#include "platform/scene/game_object.h"
#include "support/engine_fixture.h"

namespace {

struct Owner : tl::Component {
    static constexpr const char* kTypeName = "TweenOwner";
};

class Tweens : public testing_support::EngineTest {
protected:
    Tweens() : target(object("Target")), owner(*object("Owner").addComponent<Owner>()) {}
    tl::GameObject& target;
    Owner& owner;
};

TEST_F(Tweens, EndExactlyAtTheTargetAndCallBackOnce) {
    int done = 0;
    target.transform().setLocalPosition({1.f, 0.f, 0.f});
    // 0.35 s is 21 frames: the 5 frames below stop midway, and the 30 after them run well past the
    // end, where a repeated callback would show in the count.
    tl::tweenLocalMove(owner, target.transform(), {1.1f, 2.3f, -0.7f}, 0.35).onComplete([&] {
        ++done;
    });
    frames(5);
    tl::Vec3 mid = target.transform().localPosition();
    EXPECT_GT(mid.y, 0.f);
    EXPECT_LT(mid.y, 2.3f);
    frames(30);
    EXPECT_EQ(target.transform().localPosition(), tl::Vec3(1.1f, 2.3f, -0.7f));  // exact
    EXPECT_EQ(done, 1);
    EXPECT_EQ(engine.tweens().liveCount(), 0u);
}

TEST_F(Tweens, DefaultEaseIsOutQuad) {
    tl::tweenLocalMove(owner, target.transform(), {0.f, 0.f, 10.f}, 1.0);
    frames(30);  // half the time: out-quad gives 0.75 of the way
    // Out-quad at t = 0.5 is 1 - 0.5 * 0.5 = 0.75, so z is 7.5; a linear ease would give 5.
    EXPECT_NEAR(target.transform().localPosition().z, 7.5f, 1e-3f);
}

TEST_F(Tweens, DelayHoldsThenStartsFromTheValueAtThatTime) {
    tl::tweenLocalMove(owner, target.transform(), {0.f, 10.f, 0.f}, 0.5).delay(0.5);
    frames(29);
    target.transform().setLocalPosition({0.f, 4.f, 0.f});  // moved by someone during the delay
    // The 30th frame uses up the 0.5 s delay, so the move must start from 4, not from the 0 held
    // when the tween was created.
    frames(1);
    EXPECT_NEAR(target.transform().localPosition().y, 4.f, 1e-4f);
    frames(1);
    EXPECT_GT(target.transform().localPosition().y, 4.f);
    frames(40);
    EXPECT_FLOAT_EQ(target.transform().localPosition().y, 10.f);
}

TEST_F(Tweens, RotationsGoTheShortestWay) {
    target.transform().setLocalEulerAngles({0.f, 350.f, 0.f});
    tl::tweenLocalRotate(owner, target.transform(), {0.f, 10.f, 0.f}, 1.0);
    for (int i = 0; i < 60; ++i) {
        frames(1);
        float y = target.transform().localEulerAngles().y;
        // From 350 to 10 the short way is 20 degrees through 0; the long way would pass through
        // 180 and leave this band.
        EXPECT_TRUE(y >= 349.99f || y <= 10.01f) << "went the long way: " << y;
    }
    EXPECT_NEAR(tl::deltaAngle(target.transform().localEulerAngles().y, 10.f), 0.f, 1e-3f);
}

TEST_F(Tweens, WorldRotateAndScaleAxis) {
    tl::GameObject& parent = object("Parent");
    parent.transform().setEulerAngles({0.f, 90.f, 0.f});
    target.transform().setParent(&parent.transform(), false);
    tl::tweenWorldRotate(owner, target.transform(), {0.f, 45.f, 0.f}, 0.2);
    tl::tweenLocalScaleAxis(owner, target.transform(), 1, 3.f, 0.2);
    frames(15);
    EXPECT_NEAR(tl::deltaAngle(target.transform().eulerAngles().y, 45.f), 0.f, 1e-3f);
    // The parent is turned by 90, so a world yaw of 45 is a local yaw of 45 - 90 = -45, read back
    // as 315.
    EXPECT_NEAR(tl::deltaAngle(target.transform().localEulerAngles().y, 315.f), 0.f, 1e-3f);
    EXPECT_EQ(target.transform().localScale(), tl::Vec3(1.f, 3.f, 1.f));
}

TEST_F(Tweens, DieWithTheirOwnerAndWithTheirTarget) {
    int done = 0;
    tl::tweenLocalMove(owner, target.transform(), {5.f, 0.f, 0.f}, 1.0).onComplete([&] { ++done; });
    engine.world().destroy(owner.gameObject());
    frames(70);
    EXPECT_EQ(done, 0);
    EXPECT_LT(target.transform().localPosition().x, 1.f);

    // The first owner is gone, so a new one is needed to test the target's death alone.
    auto* other = object("Other").addComponent<Owner>();
    tl::tweenLocalMove(*other, target.transform(), {5.f, 0.f, 0.f}, 1.0).onComplete([&] {
        ++done;
    });
    engine.world().destroy(target);
    frames(70);
    EXPECT_EQ(done, 0);
    EXPECT_EQ(engine.tweens().liveCount(), 0u);
}

TEST_F(Tweens, TimeScaleZeroHoldsThem) {
    tl::tweenLocalMove(owner, target.transform(), {5.f, 0.f, 0.f}, 0.5);
    engine.clock().setTimeScale(0.0);
    frames(100);
    EXPECT_EQ(target.transform().localPosition().x, 0.f);
}

}  // namespace
