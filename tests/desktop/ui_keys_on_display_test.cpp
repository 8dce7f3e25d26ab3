// The game's keys on the crane panel's controls, through real key events: Q holds the slew
// slider at its maximum and lets it back to the middle, X clicks the release button, and the
// help line names them while the panel is on screen. Needs a display (see
// on_display_front_end.h).
#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <string>

#include "desktop/on_display_front_end.h"
#include "platform/scene/world.h"
#include "platform/ui/widgets.h"

namespace {

class OnDisplayUiKeys : public testing_support::OnDisplayFrontEndTest {
protected:
    void key(SDL_Keycode sym, bool down) {
        SDL_Event e{};
        e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
        e.key.state = down ? SDL_PRESSED : SDL_RELEASED;
        e.key.keysym.sym = sym;
        ASSERT_EQ(SDL_PushEvent(&e), 1) << SDL_GetError();
    }
    void run(int frames) {
        for (int i = 0; i < frames; ++i) frame();
    }
    const std::string& help() const { return frontEnd->helpLine(); }
};

TEST_F(OnDisplayUiKeys, TheCranePanelsKeysMoveItsSliderAndClickItsRelease) {
    tl::World& world = engine->world();
    tl::GameObject& slew = world.createObject("SlewSlider");
    slew.rect = tl::UiRect{910, 462, 330, 44};
    auto* slider = slew.addComponent<tl::Slider>();
    slider->setValue(0.5f);
    tl::GameObject& release = world.createObject("Release");
    release.rect = tl::UiRect{960, 600, 230, 60};
    int clicks = 0;
    release.addComponent<tl::Button>()->onClick.addListener([&] { ++clicks; });
    run(2);
    EXPECT_NE(help().find("Slew left / right: Q / E"), std::string::npos) << help();
    EXPECT_NE(help().find("Release load: X"), std::string::npos) << help();
    EXPECT_EQ(help().find("Trolley"), std::string::npos) << help();

    key(SDLK_q, true);
    run(3);
    EXPECT_EQ(slider->value(), 1.f);
    key(SDLK_q, false);
    run(3);
    EXPECT_EQ(slider->value(), 0.5f);
    key(SDLK_e, true);
    run(3);
    EXPECT_EQ(slider->value(), 0.f);
    key(SDLK_e, false);
    key(SDLK_x, true);
    run(3);
    key(SDLK_x, false);
    run(3);
    EXPECT_EQ(slider->value(), 0.5f);
    EXPECT_EQ(clicks, 1);

    slew.setActive(false);
    release.setActive(false);
    run(45);  // past the half second a control lingers
    EXPECT_EQ(help(), "");
}

}  // namespace
