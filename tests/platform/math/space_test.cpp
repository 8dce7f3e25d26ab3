/*
 * Pins down the rotation helpers, which take degrees: the sign of each axis, the order in which
 * Euler angles combine, and the range in which they are read back. Rotations are compared by the
 * angle between them or by where they send an axis, because different Euler triples can describe
 * the same rotation.
 */
#include "platform/math/space.h"

#include <gtest/gtest.h>

namespace {

void expectVecNear(tl::Vec3 got, tl::Vec3 want, float tol = 1e-4f) {
    EXPECT_NEAR(got.x, want.x, tol);
    EXPECT_NEAR(got.y, want.y, tol);
    EXPECT_NEAR(got.z, want.z, tol);
}

TEST(Space, PositiveAnglesFollowTheConvention) {
    // Positive angles turn clockwise seen from the axis' tip: a +20 degree pitch looks down,
    // a +90 yaw turns forward to the right, a +90 roll turns up to the left.
    tl::Vec3 pitched = tl::fromEuler({20.f, 0.f, 0.f}) * tl::kForward;
    EXPECT_LT(pitched.y, 0.f);
    // Pitching forward by 20 degrees gives y = -sin(20), about -0.342.
    EXPECT_NEAR(pitched.y, -std::sin(glm::radians(20.f)), 1e-5f);
    expectVecNear(tl::fromEuler({0.f, 90.f, 0.f}) * tl::kForward, tl::kRight);
    expectVecNear(tl::fromEuler({0.f, 0.f, 90.f}) * tl::kUp, -tl::kRight);
}

TEST(Space, EulerOrderIsZThenXThenY) {
    tl::Quat q = tl::fromEuler({30.f, 40.f, 50.f});
    // A quaternion product applies its right-hand factor first, so this turns 50 about forward,
    // then 30 about right, then 40 about up.
    tl::Quat manual = tl::angleAxis(40.f, tl::kUp) * tl::angleAxis(30.f, tl::kRight) *
                      tl::angleAxis(50.f, tl::kForward);
    EXPECT_LT(tl::angleBetween(q, manual), 1e-3f);
}

TEST(Space, EulerReadBackIsInZeroTo360AndRoundTrips) {
    struct Case {
        tl::Vec3 in;
        tl::Vec3 out;
    };
    // Negative angles come back with a full turn added, -10 as 350, and 370 comes back as 10.
    const Case cases[] = {
        {{0, 0, 0}, {0, 0, 0}},    {{-10, 0, 0}, {350, 0, 0}},   {{0, -90, 0}, {0, 270, 0}},
        {{0, 370, 0}, {0, 10, 0}}, {{10, 20, 30}, {10, 20, 30}}, {{-45, 190, -5}, {315, 190, 355}},
    };
    for (const Case& c : cases) {
        tl::Vec3 e = tl::toEuler(tl::fromEuler(c.in));
        for (int i = 0; i < 3; ++i) {
            EXPECT_GE(e[i], 0.f);
            EXPECT_LT(e[i], 360.f);
            // The difference is taken around the circle: a read-back of 359.9999 for a wanted 0 is
            // off by 0.0001, not by 360.
            EXPECT_NEAR(tl::deltaAngle(e[i], c.out[i]), 0.f, 1e-3f)
                << "axis " << i << " of (" << c.in.x << ", " << c.in.y << ", " << c.in.z << ")";
        }
    }
}

TEST(Space, EulerReadBackNearGimbalLockGivesTheSameRotation) {
    // At a pitch of 90 or -90 yaw and roll turn about the same line, so the angles are not unique.
    // The rotations are compared instead, with a looser tolerance.
    for (float x : {90.f, -90.f, 89.99f}) {
        tl::Quat q = tl::fromEuler({x, 30.f, 0.f});
        EXPECT_LT(tl::angleBetween(tl::fromEuler(tl::toEuler(q)), q), 0.05f) << x;
    }
}

TEST(Space, LookRotationPointsForwardWithUpNearWorldUp) {
    tl::Vec3 dir = glm::normalize(tl::Vec3(1.f, -1.f, 2.f));
    tl::Quat q = tl::lookRotation(dir);
    expectVecNear(q * tl::kForward, dir);
    tl::Vec3 right = q * tl::kRight;
    EXPECT_NEAR(right.y, 0.f, 1e-5f);  // no roll
    EXPECT_GT((q * tl::kUp).y, 0.f);
    // Straight up: still a valid rotation facing up.
    expectVecNear(tl::lookRotation(tl::kUp) * tl::kForward, tl::kUp);
}

TEST(Space, AngleHelpers) {
    EXPECT_FLOAT_EQ(tl::normalizedAngle(350.f), -10.f);
    // The range is -180 to 180 with 180 itself kept, so 181 becomes -179.
    EXPECT_FLOAT_EQ(tl::normalizedAngle(180.f), 180.f);
    EXPECT_FLOAT_EQ(tl::normalizedAngle(181.f), -179.f);
    // The shortest signed turn from the first angle to the second: 10 - 350 = -340, plus 360, is
    // 20.
    EXPECT_FLOAT_EQ(tl::deltaAngle(350.f, 10.f), 20.f);
    EXPECT_FLOAT_EQ(tl::deltaAngle(10.f, 350.f), -20.f);
    EXPECT_FLOAT_EQ(tl::wrap360(-0.f), 0.f);
    // The tolerance has to lie between these two differences, 0.000001 and 0.0001.
    EXPECT_TRUE(tl::approxEqual({1.f, 2.f, 3.f}, {1.f, 2.f, 3.000001f}));
    EXPECT_FALSE(tl::approxEqual({1.f, 2.f, 3.f}, {1.f, 2.f, 3.0001f}));
}

}  // namespace
