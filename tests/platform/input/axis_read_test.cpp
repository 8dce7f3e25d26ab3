/*
 * Checks that tl::Input notes an axis as read when axis() is called, not when a device sets it,
 * and forgets the note at the next sampleFrame().
 */
#include <gtest/gtest.h>

#include "platform/input/input.h"

namespace {

TEST(InputAxisReads, AFrameRemembersTheAxesTheGameReadUntilTheNextSample) {
    tl::Input input;
    input.setAxis("Vertical", 0.5f);
    input.setAxis("ExcvatorArm", 0.f);
    input.sampleFrame();
    EXPECT_FALSE(input.axisReadThisFrame("Vertical"));
    input.axis("Vertical");
    input.axis("Vertical");
    input.axis("NeverSet");
    EXPECT_TRUE(input.axisReadThisFrame("Vertical"));
    EXPECT_FALSE(input.axisReadThisFrame("ExcvatorArm"));
    input.sampleFrame();
    EXPECT_FALSE(input.axisReadThisFrame("Vertical"));
}

}  // namespace
