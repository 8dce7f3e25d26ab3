// The settings screen's own moves: the mouse on its cells and bars, Esc cancelling a wait
// before it leaves, the Back and Reset buttons, and wrapping focus.
#include "platform/desktop/settings_overlay.h"

#include <gtest/gtest.h>

#include "app/game_controls.h"
#include "platform/input/input.h"

namespace {

class SettingsOverlayTest : public ::testing::Test {
protected:
    SettingsOverlayTest() { screen.open(); }
    // The centre of the first box whose text is `text`.
    tl::Vec2 at(const std::string& text) {
        for (const tl::OverlayBox& b : screen.boxes())
            if (b.text == text) return b.rect.center();
        ADD_FAILURE() << "no box \"" << text << "\"";
        return tl::Vec2(-1.f);
    }

    tl::DesktopSettings settings;
    tl::ControlTable table{app::gameControls()};
    int changes = 0;
    tl::SettingsOverlay screen{settings, table, [this] { ++changes; }};
};

TEST_F(SettingsOverlayTest, TheMouseChoosesACellAndSetsAVolume) {
    screen.press(at("Space"));  // Handbrake's key
    EXPECT_TRUE(screen.waitingForKey());
    EXPECT_EQ(screen.focusedColumn(), 0);
    screen.pressKey('n');
    EXPECT_EQ(table.key(static_cast<std::size_t>(table.find("", "Handbrake")), 0), 'n');

    // The music bar runs from 250 to 430 on the reference screen: its middle is 50 %.
    tl::Vec2 music = at("Music");
    screen.press({340.f, music.y});
    EXPECT_FLOAT_EQ(settings.musicVolume, 0.5f);
    EXPECT_EQ(changes, 2);
    EXPECT_EQ(screen.focusedRow(), tl::SettingsOverlay::kMusic);
}

TEST_F(SettingsOverlayTest, EscCancelsAWaitThenLeaves) {
    screen.press(at("Q"));
    ASSERT_TRUE(screen.waitingForKey());
    screen.pressKey(tl::keys::kEscape);
    EXPECT_FALSE(screen.waitingForKey());
    EXPECT_TRUE(screen.isOpen());
    EXPECT_EQ(changes, 0);
    screen.pressPadButton(SDL_CONTROLLER_BUTTON_B);
    EXPECT_FALSE(screen.isOpen());
}

TEST_F(SettingsOverlayTest, ResetBringsTheDefaultsBackAndFocusWraps) {
    const auto boom = static_cast<std::size_t>(table.find("Excavator", "Boom up / down"));
    table.setKey(boom, 0, 'q');
    EXPECT_TRUE(table.anyConflict());
    bool shown = false;
    for (const tl::OverlayBox& b : screen.boxes())
        shown = shown || b.text.find("is used by both") != std::string::npos;
    EXPECT_TRUE(shown);
    screen.press(at("Reset controls"));
    EXPECT_EQ(table.key(boom, 0), 'r');
    EXPECT_FALSE(table.anyConflict());

    // The focus is on Reset; Back is below it and the volumes below that, round the end.
    screen.pressKey(tl::keys::kDown);
    screen.pressKey(9);  // Tab
    EXPECT_EQ(screen.focusedRow(), tl::SettingsOverlay::kMusic);
    screen.pressKey(tl::keys::kUp);
    EXPECT_EQ(screen.focusedRow(), screen.rowCount() - 1);
    screen.pressKey(tl::keys::kReturn);
    EXPECT_FALSE(screen.isOpen());
    EXPECT_TRUE(screen.boxes().empty());
}

}  // namespace
