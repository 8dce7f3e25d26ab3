// Game pads through SDL's game-controller layer, with a virtual pad SDL provides (no
// hardware, no display needed).
#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include "app/game_controls.h"
#include "platform/desktop/device_input.h"
#include "platform/input/input.h"

namespace {

// Attaches a fresh virtual pad for each test. Values are set on the raw joystick and come back as
// SDL controller events, so the whole path from the pad to the engine's axes is run.
class GamePadTest : public ::testing::Test {
protected:
    void SetUp() override {
        // A system without controller support skips these tests instead of failing them.
        if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0)
            GTEST_SKIP() << "no game-controller support: " << SDL_GetError();
        index_ = SDL_JoystickAttachVirtual(SDL_JOYSTICK_TYPE_GAMECONTROLLER,
                                           SDL_CONTROLLER_AXIS_MAX, SDL_CONTROLLER_BUTTON_MAX, 0);
        ASSERT_GE(index_, 0) << SDL_GetError();
        // The test's own handle, through which the virtual axes and buttons are set.
        stick_ = SDL_JoystickOpen(index_);
        ASSERT_NE(stick_, nullptr) << SDL_GetError();
        pump();  // the pad arrives as a device-added event
    }
    void TearDown() override {
        // This also runs after a skipped or half-finished SetUp() and after the unplugging test,
        // so the handle and index are checked before they are released.
        if (stick_) SDL_JoystickClose(stick_);
        if (index_ >= 0) SDL_JoystickDetachVirtual(index_);
        SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
    }
    void pump() {
        // SDL first has to turn the virtual values into events; these are then drained into the
        // input, and a single sampled frame makes them readable. In another order a change would
        // show up one pump late.
        SDL_GameControllerUpdate();
        SDL_Event e;
        while (SDL_PollEvent(&e)) devices.handle(e, input);
        input.sampleFrame();
    }
    void axis(SDL_GameControllerAxis a, Sint16 value) {
        SDL_JoystickSetVirtualAxis(stick_, a, value);
        pump();
    }
    void button(SDL_GameControllerButton b, bool down) {
        SDL_JoystickSetVirtualButton(stick_, b, down ? 1 : 0);
        pump();
    }

    int index_ = -1;
    SDL_Joystick* stick_ = nullptr;
    tl::Input input;
    tl::DeviceInput devices{app::gameControls()};
};

TEST_F(GamePadTest, SticksGiveFullValuesAtTheEdgePartialOnesBetweenAndNothingAtRest) {
    struct Case {
        Sint16 raw;
        float vertical;  // the stick's Y grows downwards
    } cases[] = {{-32768, 1.f}, {32767, -1.f}, {-16384, 0.4f}, {-3000, 0.f}, {0, 0.f}};
    // Half travel gives 0.4 instead of 0.5 and -3000 gives nothing: small movements around the
    // centre are dropped, and the output is not simply the raw value over its range. The sign is
    // turned over as well, so pushing up is positive.
    for (const Case& c : cases) {
        axis(SDL_CONTROLLER_AXIS_LEFTY, c.raw);
        EXPECT_NEAR(input.axis("Vertical"), c.vertical, 0.01f) << c.raw;
    }
    axis(SDL_CONTROLLER_AXIS_LEFTY, -16384);
    // The axis reads 0.4 at this moment, yet the control state, a whole number, stays at 0 until
    // the stick is pushed further.
    EXPECT_EQ(input.controlState("Vertical"), 0);  // a half-pushed stick moves no joint
}

TEST_F(GamePadTest, TriggersWorkTheBucketBothWays) {
    axis(SDL_CONTROLLER_AXIS_TRIGGERRIGHT, 32767);
    EXPECT_EQ(input.axis("ExcvatorHand"), 1.f);
    // A virtual pad's raw axis runs -32768..32767; its trigger reads released at the bottom.
    axis(SDL_CONTROLLER_AXIS_TRIGGERRIGHT, -32768);
    EXPECT_EQ(input.axis("ExcvatorHand"), 0.f);
    // Both triggers feed this one axis with opposite signs. The right one was let go above, so the
    // left alone gives the full -1.
    axis(SDL_CONTROLLER_AXIS_TRIGGERLEFT, 32767);
    EXPECT_EQ(input.axis("ExcvatorHand"), -1.f);
}

TEST_F(GamePadTest, ButtonsActAsTheirKeys) {
    button(SDL_CONTROLLER_BUTTON_Y, true);
    EXPECT_TRUE(input.keyWentDown('p'));
    EXPECT_TRUE(input.keyHeld('p'));
    button(SDL_CONTROLLER_BUTTON_Y, false);
    EXPECT_FALSE(input.keyHeld('p'));
    button(SDL_CONTROLLER_BUTTON_A, true);  // Space, the handbrake
    EXPECT_EQ(input.axis("Handbrake"), 1.f);
    // A is still held; the two buttons drive different axes and don't disturb each other.
    button(SDL_CONTROLLER_BUTTON_DPAD_LEFT, true);
    EXPECT_EQ(input.axis("Horizontal"), -1.f);
}

TEST_F(GamePadTest, UnpluggingThePadLetsGoOfItsSticks) {
    axis(SDL_CONTROLLER_AXIS_LEFTX, 32767);
    ASSERT_EQ(input.axis("Horizontal"), 1.f);
    // The stick is still fully to the right when the pad goes. Both members are cleared after
    // their release so that TearDown() doesn't release them again.
    SDL_JoystickClose(stick_);
    stick_ = nullptr;
    SDL_JoystickDetachVirtual(index_);
    index_ = -1;
    // The removal, too, reaches the device input as an event, so nothing changes before this pump.
    pump();
    EXPECT_EQ(input.axis("Horizontal"), 0.f);
}

}  // namespace
