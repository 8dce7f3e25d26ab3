// The settings screen driven by window-system key events, as a player at the keyboard does:
// opened from the main menu with Tab, an arrow and Enter, a control rebound, closed with Esc, and
// the new key drives the machine's axis. Needs a display (see on_display_front_end.h).
#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "app/game_start.h"
#include "desktop/on_display_front_end.h"
#include "platform/desktop/desktop_front_end.h"
#include "platform/engine.h"
#include "platform/input/input.h"
#include "platform/packages/ads/splash_exit_sdk.h"
#include "platform/scene/scene_manager.h"
#include "platform/scene/world.h"

namespace {

class OnDisplaySettingsKeys : public testing_support::OnDisplayFrontEndTest {
protected:
    void prepareEngine(tl::Engine& e) override { app::registerGameComponents(e.registry()); }

    void push(SDL_Event e) { ASSERT_EQ(SDL_PushEvent(&e), 1) << SDL_GetError(); }
    void key(SDL_Keycode k) {
        SDL_Event e{};
        e.type = SDL_KEYDOWN;
        e.key.state = SDL_PRESSED;
        e.key.keysym.sym = k;
        push(e);
        frame();
        e.type = SDL_KEYUP;
        e.key.state = SDL_RELEASED;
        push(e);
        frame();
    }
};

TEST_F(OnDisplaySettingsKeys, RebindFromTheMainMenuWithKeysThenTheNewKeyDrives) {
    ASSERT_TRUE(engine->scenes().loadBuildOrder());
    engine->scenes().loadScene("MainMenu");
    ASSERT_TRUE(engine->scenes().applyPendingLoad());
    for (int i = 0; i < 5; ++i) frame();
    if (engine->splashAds().shownAd()) key(SDLK_ESCAPE);  // the menu's ad, closed by key
    ASSERT_FALSE(engine->splashAds().shownAd());

    // The keyboard's focus: Play, then Settings, pressed with Enter. The focus is a yellow
    // frame just outside the button (Play: 490, 300, 300 x 90 on a 1280 x 720 picture).
    key(SDLK_TAB);
    frontEnd->render(1.0 / 60.0);
    std::vector<std::uint8_t> rgba;
    frontEnd->readPixels(rgba);
    ASSERT_EQ(rgba.size(), 1280u * 720u * 4u);
    const std::size_t frameAt = (297u * 1280u + 640u) * 4u;
    EXPECT_GT(rgba[frameAt], 200);
    EXPECT_GT(rgba[frameAt + 1], 170);
    EXPECT_LT(rgba[frameAt + 2], 130);
    key(SDLK_DOWN);
    key(SDLK_RETURN);
    const tl::SettingsOverlay& screen = frontEnd->settingsScreen();
    ASSERT_TRUE(screen.isOpen());
    frontEnd->render(1.0 / 60.0);

    tl::ControlTable& controls = frontEnd->controls();
    const int boom = controls.find("Excavator", "Boom up / down");
    ASSERT_GE(boom, 0);
    while (screen.focusedRow() != screen.controlRow(static_cast<std::size_t>(boom))) key(SDLK_TAB);
    key(SDLK_RIGHT);  // the second key: Boom down
    key(SDLK_RETURN);
    EXPECT_TRUE(screen.waitingForKey());
    frontEnd->render(1.0 / 60.0);
    key(SDLK_j);
    EXPECT_EQ(controls.key(static_cast<std::size_t>(boom), 1), 'j');
    EXPECT_EQ(engine->scenes().activeSceneName(), "MainMenu");  // the menu heard nothing

    key(SDLK_ESCAPE);
    EXPECT_FALSE(screen.isOpen());
    EXPECT_EQ(engine->scenes().activeSceneName(), "MainMenu");
    EXPECT_FALSE(engine->splashAds().shownAd());  // that Esc was the screen's, not the menu's
    SDL_Event down{};
    down.type = SDL_KEYDOWN;
    down.key.keysym.sym = SDLK_j;
    push(down);
    frame();
    EXPECT_EQ(engine->input().axis("ExcvatorArm"), -1.f);
}

}  // namespace
