// The bot's control laws: what it reads off the world turned into the player's inputs.
#include "bot/steering.h"

#include <gtest/gtest.h>

namespace {

using bot::DriveTuning;
using tl::Vec3;

TEST(BotSteering, HeadingErrorIsClockwiseFromAboveAndWraps) {
    struct Case {
        Vec3 forward, to;
        float expected;
    };
    const Case cases[] = {
        {{0, 0, 1}, {0, 0, 5}, 0.f},              // dead ahead
        {{0, 0, 1}, {5, 0, 5}, 45.f},             // ahead on the right: turn right
        {{0, 0, 1}, {-5, 0, 0}, -90.f},           // on the left
        {{1, 0, 0}, {0, 0, -5}, 90.f},            // facing +x, the point on its right
        {{0, 0, 1}, {-0.01f, 0, -5}, -179.885f},  // just left of straight behind
        {{0, 0, 1}, {0, 3, 0}, 0.f},              // straight above: no heading
    };
    for (const Case& c : cases)
        EXPECT_NEAR(bot::headingError(c.forward, {0, 0, 0}, c.to), c.expected, 0.01f)
            << c.to.x << "," << c.to.z;
    EXPECT_NEAR(bot::wrapDegrees(190.f), -170.f, 1e-4f);
    EXPECT_NEAR(bot::wrapDegrees(-540.f), -180.f, 1e-4f);
    EXPECT_NEAR(bot::wrapDegrees(359.f), -1.f, 1e-4f);
}

TEST(BotSteering, DrivingApproachesStopsAndNeverReversesByBraking) {
    DriveTuning wheeled;
    DriveTuning tracked;
    tracked.tracked = true;
    // Far and ahead: full on, steering in proportion.
    bot::DriveInputs in = bot::driveInputs(30.f, 10.f, 0.f, wheeled);
    EXPECT_GT(in.pedal, 0.9f);
    EXPECT_NEAR(in.steer, 10.f / wheeled.fullSteerAt, 1e-4f);
    // Too fast for the distance left: brakes.
    in = bot::driveInputs(2.f, 0.f, 4.f, wheeled);
    EXPECT_LT(in.pedal, 0.f);
    // Arrived: brakes while rolling, lets go at a standstill (brake would reverse).
    EXPECT_EQ(bot::driveInputs(0.5f, 0.f, 1.f, wheeled).pedal, -1.f);
    EXPECT_EQ(bot::driveInputs(0.5f, 0.f, 0.1f, wheeled).pedal, 0.f);
    EXPECT_EQ(bot::driveInputs(0.5f, 0.f, 0.f, wheeled).steer, 0.f);
    // Tracked, far off the nose: turns on the spot, no gas.
    in = bot::driveInputs(20.f, -120.f, 0.f, tracked);
    EXPECT_EQ(in.steer, -1.f);
    EXPECT_EQ(in.pedal, 0.f);
    // Wheeled, the target close behind on the right: backs out with left lock.
    in = bot::driveInputs(6.f, 150.f, 0.f, wheeled);
    EXPECT_LT(in.pedal, 0.f);
    EXPECT_EQ(in.steer, -1.f);
    // The same target far behind: drives on round it at full right lock, slowly: a speed
    // that is fine straight on is braked off in the turn.
    in = bot::driveInputs(40.f, 150.f, 0.f, wheeled);
    EXPECT_EQ(in.steer, 1.f);
    EXPECT_GT(in.pedal, 0.f);
    EXPECT_LT(bot::driveInputs(40.f, 150.f, 2.f, wheeled).pedal, 0.f);
    EXPECT_GT(bot::driveInputs(40.f, 0.f, 2.f, wheeled).pedal, 0.f);
}

TEST(BotSteering, WalkerTurnsFirstThenWalks) {
    bot::WalkInputs in = bot::walkInputs(10.f, 40.f, 0.5f);
    EXPECT_EQ(in.turn, 1.f);
    EXPECT_EQ(in.walk, 0.f);
    in = bot::walkInputs(10.f, -5.f, 0.5f);
    EXPECT_EQ(in.turn, -1.f);
    EXPECT_EQ(in.walk, 1.f);
    in = bot::walkInputs(10.f, 1.f, 0.5f);
    EXPECT_EQ(in.turn, 0.f);
    EXPECT_EQ(in.walk, 1.f);
    in = bot::walkInputs(0.4f, 60.f, 0.5f);
    EXPECT_EQ(in.turn, 0.f);
    EXPECT_EQ(in.walk, 0.f);
}

TEST(BotSteering, DetourPassesBesideAnObstacleInTheWayOnly) {
    const Vec3 from{0, 0, 0}, to{0, 0, 20};
    // Clear of the line: straight on.
    Vec3 p = bot::detourPoint(from, to, {6, 0, 10}, 4.f);
    EXPECT_EQ(p, to);
    // Behind the walker: straight on.
    EXPECT_EQ(bot::detourPoint(from, to, {0, 0, -6}, 4.f), to);
    // Slightly right of the line: pass on its left, beyond the clearance.
    p = bot::detourPoint(from, to, {1, 0, 10}, 4.f);
    EXPECT_LT(p.x, 1.f - 4.f);
    EXPECT_NEAR(p.z, 10.f, 1e-4f);
    // Slightly left: pass on its right.
    p = bot::detourPoint(from, to, {-1, 0, 10}, 4.f);
    EXPECT_GT(p.x, -1.f + 4.f);
    // Past the obstacle, the detour ends: the goal itself again.
    EXPECT_EQ(bot::detourPoint({-6, 0, 11}, to, {1, 0, 10}, 4.f), to);
}

TEST(BotSteering, JointLetsGoEarlyByItsLeadAndTakesTheShortWayRound) {
    struct Case {
        float angle, target, tolerance, lead;
        int expected;
    };
    const Case cases[] = {
        {0.f, 30.f, 1.f, 0.8f, 1},      {30.f, 0.f, 1.f, 0.8f, -1},
        {29.5f, 30.f, 1.f, 0.8f, 0},    // within the lead
        {29.f, 30.f, 1.f, 0.2f, 1},     // a small lead holds on to a quarter of the tolerance
        {29.2f, 30.f, 1.f, 5.f, 0},     // a lead past the tolerance lets go at the tolerance
        {170.f, -170.f, 1.f, 0.5f, 1},  // across the wrap: on up through 180
        {-170.f, 170.f, 1.f, 0.5f, -1},
    };
    for (const Case& c : cases)
        EXPECT_EQ(bot::jointDirection(c.angle, c.target, c.tolerance, c.lead), c.expected)
            << c.angle << " -> " << c.target;
}

TEST(BotSteering, CraneLeverIsFullEitherWayOrNeutral) {
    EXPECT_EQ(bot::leverValue(3.f, 0.2f, true), 1.f);
    EXPECT_EQ(bot::leverValue(-3.f, 0.2f, true), 0.f);
    EXPECT_EQ(bot::leverValue(3.f, 0.2f, false), 0.f);
    EXPECT_EQ(bot::leverValue(0.1f, 0.2f, false), 0.5f);
}

}  // namespace
