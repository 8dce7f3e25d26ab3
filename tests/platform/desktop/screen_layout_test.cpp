/*
 * Checks how the 1280x720 reference screen is fitted into framebuffers of other sizes, with one
 * scale for both axes and the spare room split evenly into bars. Each size comes with its expected
 * scale and offset; the test then maps a point there and back and compares the OpenGL viewport. An
 * empty window has a test of its own.
 */
#include "platform/desktop/screen_layout.h"

#include <gtest/gtest.h>

namespace {

struct LayoutCase {
    int width, height;
    float scale;
    tl::Vec2 offset;  // where the reference screen's top-left corner lands
};

class ScreenLayoutTest : public ::testing::TestWithParam<LayoutCase> {};

TEST_P(ScreenLayoutTest, KeepsTheReferenceShapeCentredInTheFramebuffer) {
    const LayoutCase& c = GetParam();
    tl::ScreenLayout l = tl::ScreenLayout::fit(c.width, c.height);
    EXPECT_FLOAT_EQ(l.scale, c.scale);
    EXPECT_FLOAT_EQ(l.offset.x, c.offset.x);
    EXPECT_FLOAT_EQ(l.offset.y, c.offset.y);

    // The reference screen's corners and back again.
    tl::Vec2 far = l.toFramebuffer({1280.f, 720.f});
    EXPECT_LE(far.x, static_cast<float>(c.width) + 0.5f);
    EXPECT_LE(far.y, static_cast<float>(c.height) + 0.5f);
    tl::Vec2 p{321.f, 123.f};
    tl::Vec2 back = l.toReference(l.toFramebuffer(p));
    EXPECT_NEAR(back.x, p.x, 1e-3f);
    EXPECT_NEAR(back.y, p.y, 1e-3f);

    // OpenGL counts viewport rows from the bottom.
    tl::PixelRect v = l.glViewport();
    EXPECT_EQ(v.x, static_cast<int>(c.offset.x));
    // For 1280x1024 this is 1024 - 152 - 720 = 152, the height of the lower bar.
    EXPECT_EQ(v.y, c.height - static_cast<int>(c.offset.y) - v.height);
    EXPECT_NEAR(v.width, 1280.f * c.scale, 1.f);
    EXPECT_NEAR(v.height, 720.f * c.scale, 1.f);
}

// The smaller of the two ratios is the scale. 1280x1024 allows 1 across and about 1.42 down, so it
// takes 1 and leaves 304 rows, 152 for each bar.
INSTANTIATE_TEST_SUITE_P(
    Sizes, ScreenLayoutTest,
    ::testing::Values(LayoutCase{1280, 720, 1.f, {0.f, 0.f}},
                      LayoutCase{1920, 1080, 1.5f, {0.f, 0.f}},
                      LayoutCase{1280, 1024, 1.f, {0.f, 152.f}},  // bars above and below
                      LayoutCase{2560, 720, 1.f, {640.f, 0.f}},   // bars at the sides
                      LayoutCase{640, 360, 0.5f, {0.f, 0.f}}));

TEST(ScreenLayout, ADegenerateWindowStillGivesAUsableLayout) {
    tl::ScreenLayout l = tl::ScreenLayout::fit(0, 0);
    // Mapping back to the reference screen has to undo the scale, which a scale of 0 would make
    // impossible.
    EXPECT_GT(l.scale, 0.f);
    tl::PixelRect v = l.glViewport();
    EXPECT_GE(v.width, 1);
    EXPECT_GE(v.height, 1);
}

}  // namespace
