#pragma once
// The settings screen, drawn by the front end over the game: music and effects volume, mute,
// full screen, and every control of the table with its keys and pad button. Keyboard and pad
// move a visible focus (Up/Down/Tab, Left/Right, Enter or A; Esc or B goes back); Enter on a
// key or pad cell waits for the key or pad button to bind. The mouse presses what it is on.
#include <SDL2/SDL_gamecontroller.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/desktop/control_table.h"
#include "platform/desktop/desktop_settings.h"
#include "platform/math/reference_screen.h"
#include "platform/math/space.h"

namespace tl {

// One rectangle of the screen to draw, on the 1280x720 reference screen.
struct OverlayBox {
    UiRect rect;
    Vec4 color;
    std::string text;
    float fontSize = 22.f;
    Vec4 textColor{1.f};
    bool outline = false;  // the focus: a frame, not a fill
    bool leftAligned = false;
};

class SettingsOverlay {
public:
    // Called after every change, to apply and save it.
    using Changed = std::function<void()>;
    SettingsOverlay(DesktopSettings& settings, ControlTable& controls, Changed changed);

    void open();
    void close() { open_ = false; }
    bool isOpen() const { return open_; }

    // Engine key numbers and pad buttons that went down.
    void pressKey(int key);
    void pressPadButton(SDL_GameControllerButton button);
    void press(Vec2 point);

    // What to draw this frame; empty when closed.
    const std::vector<OverlayBox>& boxes();

    // For tests and the screenshot: the focused row and cell, and whether a key is awaited.
    int focusedRow() const { return row_; }
    int focusedColumn() const { return column_; }
    bool waitingForKey() const { return waiting_; }
    int rowCount() const;
    // The row of control `index` of the table.
    int controlRow(std::size_t index) const { return kFirstControlRow + static_cast<int>(index); }

    enum Row { kMusic, kEffects, kMute, kFullscreen, kFirstControlRow };
    static constexpr int kPadColumn = ControlTable::kSlots;

private:
    int resetRow() const {
        return kFirstControlRow + static_cast<int>(controls_.controls().size());
    }
    int backRow() const { return resetRow() + 1; }
    bool isControlRow(int row) const { return row >= kFirstControlRow && row < resetRow(); }
    void move(int rows);
    void moveColumn(int by);
    void activate();
    void bindKey(int key);
    UiRect rowRect(int row) const;
    UiRect cellRect(int row, int column) const;
    void build();

    DesktopSettings& settings_;
    ControlTable& controls_;
    Changed changed_;
    bool open_ = false;
    int row_ = 0;
    int column_ = 0;
    bool waiting_ = false;
    std::vector<OverlayBox> boxes_;
};

}  // namespace tl
