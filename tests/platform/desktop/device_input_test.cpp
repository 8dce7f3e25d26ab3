/*
 * Feeds hand-made SDL key events to the device input and reads the outcome back as axes, control
 * states and key states. An event goes in through handle(), and sampleFrame() then starts the
 * frame in which the test reads it, so the two are called in that order. The bindings come from
 * the game's own control table, so the axis names and keys expected here have to change with it.
 */
#include "platform/desktop/device_input.h"

#include <gtest/gtest.h>

#include "app/game_controls.h"
#include "platform/input/input.h"

namespace {

// The event is zeroed first and only the type, key symbol and repeat flag are set, so a test can't
// depend on scan codes or modifiers.
SDL_Event keyEvent(SDL_Keycode key, bool down, bool repeat = false) {
    SDL_Event e{};
    e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
    e.key.keysym.sym = key;
    e.key.repeat = repeat ? 1 : 0;
    return e;
}

class DeviceInputTest : public ::testing::Test {
protected:
    // One event per frame, so a press counts as "went down" only until the next call.
    void key(SDL_Keycode k, bool down, bool repeat = false) {
        devices.handle(keyEvent(k, down, repeat), input);
        input.sampleFrame();
    }
    tl::Input input;
    tl::DeviceInput devices{app::gameControls()};
};

TEST(EngineKey, PrintableKeysAreTheirCharactersAndArrowsHaveEngineNumbers) {
    // F5 has no engine number, and the lookup answers -1 for it.
    struct Case {
        SDL_Keycode sdl;
        int engine;
    } cases[] = {
        {SDLK_7, 55},
        {SDLK_0, 48},
        {SDLK_p, 'p'},
        {SDLK_SPACE, tl::keys::kSpace},
        {SDLK_UP, tl::keys::kUp},
        {SDLK_LEFT, tl::keys::kLeft},
        {SDLK_ESCAPE, tl::keys::kEscape},
        {SDLK_F5, -1},
    };
    for (const Case& c : cases) EXPECT_EQ(tl::engineKey(c.sdl), c.engine) << SDL_GetKeyName(c.sdl);
}

TEST_F(DeviceInputTest, KeysDriveTheirAxesAndAddUpClamped) {
    key(SDLK_w, true);
    EXPECT_EQ(input.axis("Vertical"), 1.f);
    EXPECT_EQ(input.controlState("Vertical"), 1);
    key(SDLK_UP, true);  // a second key of the same direction: still 1
    EXPECT_EQ(input.axis("Vertical"), 1.f);
    // W is still held, so letting go of Up must not drop the axis: S then brings the sum to 1 - 1
    // = 0, and only the release of W leaves -1.
    key(SDLK_UP, false);
    key(SDLK_s, true);  // opposite keys cancel
    EXPECT_EQ(input.axis("Vertical"), 0.f);
    key(SDLK_w, false);
    EXPECT_EQ(input.axis("Vertical"), -1.f);
    key(SDLK_s, false);
    EXPECT_EQ(input.axis("Vertical"), 0.f);

    key(SDLK_r, true);  // one key feeds every machine's axis bound to it
    EXPECT_EQ(input.axis("ExcvatorArm"), 1.f);
    EXPECT_EQ(input.axis("MoveMainArm"), 1.f);
    EXPECT_EQ(input.axis("PalletHand"), 1.f);
    // Feeding several axes from one key must not spill over to an axis that R is not bound to.
    EXPECT_EQ(input.axis("Horizontal"), 0.f);
}

TEST_F(DeviceInputTest, EveryKeyReachesTheKeyStatesOnceForAHold) {
    key(SDLK_8, true);
    EXPECT_TRUE(input.keyWentDown('8'));
    EXPECT_TRUE(input.keyHeld('8'));
    key(SDLK_8, true, /*repeat=*/true);  // the system's key repeat is not a new press
    EXPECT_FALSE(input.keyWentDown('8'));
    EXPECT_TRUE(input.keyHeld('8'));
    key(SDLK_8, false);
    EXPECT_FALSE(input.keyHeld('8'));
}

TEST_F(DeviceInputTest, RestingKeysLeaveAnOnScreenControlsValueAlone) {
    // An on-screen hold button publishes the same axis the keyboard does.
    input.setAxis("Vertical", 1.f);
    // Q belongs to other axes. If each event rewrote all the axes from the keyboard, Vertical
    // would fall to 0 here although its button is still held.
    key(SDLK_q, true);  // an unrelated key
    key(SDLK_q, false);
    EXPECT_EQ(input.axis("Vertical"), 1.f);
}

TEST_F(DeviceInputTest, LosingFocusLetsGoOfEverything) {
    key(SDLK_d, true);
    key(SDLK_p, true);
    // No key-up events are sent here: this call alone has to clear both the axis and the key
    // state, and the next sampled frame shows it.
    devices.releaseAll(input);
    input.sampleFrame();
    EXPECT_EQ(input.axis("Horizontal"), 0.f);
    EXPECT_FALSE(input.keyHeld('p'));
}

}  // namespace
