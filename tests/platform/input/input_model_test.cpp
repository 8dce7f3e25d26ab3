#include "platform/input/input.h"

#include <gtest/gtest.h>

namespace {

TEST(InputModel, DevicesWriteNowTheFrameSeesItFromTheNextSample) {
    tl::Input in;
    in.setAxis("Vertical", 0.7f);
    in.pressKey('8');
    EXPECT_FLOAT_EQ(in.axis("Vertical"), 0.f);
    EXPECT_FALSE(in.keyHeld('8'));

    in.sampleFrame();
    EXPECT_FLOAT_EQ(in.axis("Vertical"), 0.7f);
    EXPECT_EQ(in.controlState("Vertical"), 0);  // only a full press counts as a control state
    EXPECT_TRUE(in.keyWentDown('8'));
    EXPECT_TRUE(in.keyHeld('8'));

    in.sampleFrame();  // still held, no longer "went down"
    EXPECT_FALSE(in.keyWentDown('8'));
    EXPECT_TRUE(in.keyHeld('8'));
    EXPECT_FLOAT_EQ(in.axis("Vertical"), 0.7f);  // axes hold until changed
}

// Going down is remembered apart from being held, so a tap shorter than a frame is not lost.
TEST(InputModel, APressAndReleaseBetweenFramesStillWentDown) {
    tl::Input in;
    in.pressKey('7');
    in.releaseKey('7');
    in.sampleFrame();
    EXPECT_TRUE(in.keyWentDown('7'));
    EXPECT_FALSE(in.keyHeld('7'));
}

TEST(InputModel, AxesClampAndControlStatesTruncate) {
    struct Case {
        float set, read;
        int state;
    };
    // 3 is clamped to 1 before the state is taken. -0.99 gives state 0, since truncation goes
    // towards zero; rounding down would give -1.
    const Case cases[] = {
        {1.f, 1.f, 1}, {-1.f, -1.f, -1}, {3.f, 1.f, 1}, {-0.99f, -0.99f, 0}, {0.5f, 0.5f, 0}};
    tl::Input in;
    for (const Case& c : cases) {
        in.setAxis("ExcvatorArm", c.set);
        in.sampleFrame();
        EXPECT_FLOAT_EQ(in.axis("ExcvatorArm"), c.read) << c.set;
        EXPECT_EQ(in.controlState("ExcvatorArm"), c.state) << c.set;
    }
    EXPECT_FLOAT_EQ(in.axis("NeverSet"), 0.f);
}

TEST(InputModel, PointerPressLastsOneFrame) {
    tl::Input in;
    in.pressPointer({100.f, 200.f});
    in.releasePointer();
    in.sampleFrame();
    EXPECT_TRUE(in.pointerPressed());
    EXPECT_EQ(in.pointerPosition(), tl::Vec2(100.f, 200.f));
    in.sampleFrame();
    EXPECT_FALSE(in.pointerPressed());
    EXPECT_FALSE(in.pointerHeld());
    // Key codes outside the usual range read as not pressed.
    EXPECT_FALSE(in.keyHeld(-1));
    EXPECT_FALSE(in.keyWentDown(100000));
}

TEST(InputModel, APressIsMeantForTheUiOnlyInTheFrameItLandsOnAnElement) {
    // How the frame's press came: straight from a device (on an element or not), and whether
    // the UI pass then noted a press on an element.
    struct Case {
        const char* what;
        bool devicePress, deviceOnUi, uiPass;
        bool pressed, onUi;
    };
    const Case cases[] = {
        {"no press", false, false, false, false, false},
        {"on the world", true, false, false, true, false},
        {"on an element", true, true, false, true, true},
        {"a click the UI pass delivers", false, false, true, true, true},
    };
    for (const Case& c : cases) {
        tl::Input in;
        if (c.devicePress) {
            in.pressPointer({10.f, 20.f}, c.deviceOnUi);
            in.releasePointer();
        }
        in.sampleFrame();
        if (c.uiPass) in.notePressThisFrame({30.f, 40.f});
        EXPECT_EQ(in.pointerPressed(), c.pressed) << c.what;
        EXPECT_EQ(in.pointerPressOnUi(), c.onUi) << c.what;
        in.sampleFrame();  // gone with the press
        EXPECT_FALSE(in.pointerPressOnUi()) << c.what;
    }
    // A press on the world after one on an element, before the frame samples them, is the
    // frame's press.
    tl::Input in;
    in.pressPointer({1.f, 1.f}, true);
    in.pressPointer({2.f, 2.f}, false);
    in.sampleFrame();
    EXPECT_FALSE(in.pointerPressOnUi());
}

}  // namespace
