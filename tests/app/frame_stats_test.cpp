#include "app/frame_stats.h"

#include <gtest/gtest.h>

namespace {

TEST(FrameStats, MeanPercentileAndSlowestOfTheFramesSeen) {
    app::FrameStats stats;
    EXPECT_EQ(stats.percentileMs(0.95), 0.0);
    for (int i = 0; i < 95; ++i) stats.add(0.004);  // 4 ms
    for (int i = 0; i < 5; ++i) stats.add(0.020);   // 20 ms
    EXPECT_EQ(stats.count(), 100u);
    EXPECT_NEAR(stats.meanMs(), 4.8, 1e-9);
    EXPECT_NEAR(stats.percentileMs(0.95), 4.1, 1e-9);  // to the 0.1 ms bin
    EXPECT_NEAR(stats.percentileMs(0.99), 20.1, 1e-9);
    EXPECT_NEAR(stats.maxMs(), 20.0, 1e-9);
    stats.add(5.0);  // a frame beyond the histogram still counts
    EXPECT_NEAR(stats.maxMs(), 5000.0, 1e-9);
    EXPECT_EQ(stats.summary().substr(0, 11), "101 frames:");
}

}  // namespace
