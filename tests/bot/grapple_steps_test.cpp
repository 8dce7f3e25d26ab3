// The grapple's control law: which way the slew, the stick and the boom are held to bring
// what the grapple carries onto a target, reaching down onto a trunk or lifting into a volume.
#include "bot/grapple_steps.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

using bot::GrappleInputs;
using bot::GrappleMove;
using tl::Vec3;

TEST(GrappleSteps, InputsBringTheGrappleOverThenOntoItsTarget) {
    const bot::GrappleOrder order;  // tolerance 0.25 m, lowers within 0.45 m, clears 0.5 m
    const Vec3 pivot{0, 1.3f, 0};
    const Vec3 ahead{0, 2, 3};  // the grapple, straight ahead of the pivot, 3 m out
    // Targets 30 degrees aside lie on its 3 m circle: (1.5, 2.598).
    struct Case {
        const char* what;
        Vec3 at, target;
        GrappleMove move;
        bool stalled;
        GrappleInputs expected;
    };
    const Case cases[] = {
        // Reaching down: over the target first, the boom held off until then.
        {"target on the right",
         ahead,
         {1.5f, 0.3f, 2.598f},
         GrappleMove::ReachDown,
         false,
         {1, 0, 0}},
        {"target on the left",
         ahead,
         {-1.5f, 0.3f, 2.598f},
         GrappleMove::ReachDown,
         false,
         {-1, 0, 0}},
        {"target farther out", ahead, {0, 0.3f, 4}, GrappleMove::ReachDown, false, {0, 1, 0}},
        {"target nearer in", ahead, {0, 0.3f, 2}, GrappleMove::ReachDown, false, {0, -1, 0}},
        {"right, farther, far below",
         ahead,
         {1, 0.3f, 4},
         GrappleMove::ReachDown,
         false,
         {1, 1, 0}},
        {"over it: down", ahead, {0.05f, 0.3f, 3.05f}, GrappleMove::ReachDown, false, {0, 0, -1}},
        {"nearly over: down while it trims",
         ahead,
         {0.3f, 0.3f, 3},
         GrappleMove::ReachDown,
         false,
         {1, 0, -1}},
        // Lifting: up to the height first; no slew that would sweep the load low.
        {"below and aside: up only",
         ahead,
         {1.5f, 4, 2.598f},
         GrappleMove::LiftOver,
         false,
         {0, 0, 1}},
        {"near the height: up and over",
         ahead,
         {2, 2.4f, 4},
         GrappleMove::LiftOver,
         false,
         {1, 1, 1}},
        {"at the height: over only",
         ahead,
         {-1.5f, 2.1f, 2.598f},
         GrappleMove::LiftOver,
         false,
         {-1, 0, 0}},
        {"boom at its limit: over anyway",
         ahead,
         {1.5f, 4, 2.598f},
         GrappleMove::LiftOver,
         true,
         {1, 0, 0}},
        {"above the target: never down",
         ahead,
         {0, 0.5f, 3},
         GrappleMove::LiftOver,
         false,
         {0, 0, 0}},
        {"in the volume: let go",
         ahead,
         {0.05f, 2.1f, 2.95f},
         GrappleMove::LiftOver,
         false,
         {0, 0, 0}},
    };
    for (const Case& c : cases) {
        const GrappleInputs in =
            bot::grappleInputs(pivot, c.at, c.target, c.move, c.stalled, order);
        EXPECT_EQ(in.slew, c.expected.slew) << c.what;
        EXPECT_EQ(in.stick, c.expected.stick) << c.what;
        EXPECT_EQ(in.boom, c.expected.boom) << c.what;
    }
}

TEST(GrappleSteps, SlewLetsGoEarlyByWhatOneFrameTurns) {
    bot::GrappleOrder order;
    order.tolerance = 0.2f;
    const Vec3 pivot{0, 0, 0};
    const Vec3 at{0, 0, 5};
    // At 5 m the tolerance is 2.3 degrees; held while more than half of it plus one frame
    // of a 30 deg/s slew (0.5 degrees) off.
    const auto slewAt = [&](float degrees) {
        const float r = degrees / 57.2957795f;
        const Vec3 target{5.f * std::sin(r), 0, 5.f * std::cos(r)};
        return bot::grappleInputs(pivot, at, target, GrappleMove::ReachDown, false, order).slew;
    };
    EXPECT_EQ(slewAt(1.9f), 1);
    EXPECT_EQ(slewAt(1.5f), 0);
    EXPECT_EQ(slewAt(-1.5f), 0);
    EXPECT_EQ(slewAt(-1.9f), -1);
    order.slewRate = 120.f;  // two degrees a frame: lets go well before
    EXPECT_EQ(slewAt(1.9f), 0);
}

}  // namespace
