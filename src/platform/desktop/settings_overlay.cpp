/*
 * Runs a modal settings screen as a small state machine over a focused row, a focused column and a
 * flag for awaiting a new binding. Keyboard input drives it directly, pad buttons are translated
 * into the same keys, and the mouse sets the focus from the rectangles that the drawing also uses.
 * Changes go straight into the shared settings and control table, followed by the changed
 * callback. Rows are numbered with the four sound and window rows first, then one per control,
 * then reset and back, so the count follows the table.
 */
#include "platform/desktop/settings_overlay.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "platform/desktop/help_line.h"
#include "platform/input/input.h"

namespace tl {

namespace {

// moveColumn and press both round to tenths, so a finer step would need their rounding changed as
// well.
constexpr float kVolumeStep = 0.1f;
constexpr float kLeftX = 60.f, kLeftWidth = 380.f;
constexpr float kBarX = 250.f, kBarWidth = 180.f;
constexpr float kTableY = 130.f, kTableRow = 29.f;
// The controls table's columns: name, first key, second key, pad.
constexpr float kColumnX[] = {470.f, 830.f, 945.f, 1060.f};
// Cells index these arrays with their column plus one, since entry 0 is the name. Four entries
// therefore fit exactly two key slots and the pad column.
constexpr float kColumnWidth[] = {355.f, 110.f, 110.f, 190.f};
constexpr UiRect kReset{60.f, 630.f, 320.f, 56.f};
constexpr UiRect kBack{900.f, 630.f, 320.f, 56.f};

const Vec4 kPanel{0.1f, 0.14f, 0.1f, 1.f};
const Vec4 kRowColor{0.2f, 0.26f, 0.2f, 1.f};
const Vec4 kCellColor{0.28f, 0.34f, 0.28f, 1.f};
const Vec4 kConflictColor{0.6f, 0.2f, 0.15f, 1.f};
const Vec4 kWaitingColor{0.75f, 0.6f, 0.15f, 1.f};
const Vec4 kFocusColor{1.f, 0.85f, 0.3f, 1.f};
const Vec4 kButtonColor{0.3f, 0.5f, 0.25f, 1.f};
const Vec4 kDim{0.7f, 0.75f, 0.7f, 1.f};
// Fully transparent: used for boxes that carry only text, and for key cells the control has no
// slot for.
const Vec4 kNone{0.f};

// Rounds instead of cutting off, so a volume stored a hair under 0.7 still reads 70%.
std::string percent(float v) {
    char text[8];
    std::snprintf(text, sizeof text, "%d%%", static_cast<int>(std::lround(v * 100.f)));
    return text;
}

}  // namespace

// Both references are kept and written to, so the settings and the table must outlive the overlay.
SettingsOverlay::SettingsOverlay(DesktopSettings& settings, ControlTable& controls, Changed changed)
    : settings_(settings), controls_(controls), changed_(std::move(changed)) {}

// Clears a wait left over from the last time, because close() only hides the screen and keeps the
// rest of the state.
void SettingsOverlay::open() {
    open_ = true;
    waiting_ = false;
    row_ = kMusic;
    column_ = 0;
}

int SettingsOverlay::rowCount() const {
    return backRow() + 1;
}

void SettingsOverlay::move(int rows) {
    // Adding rowCount() keeps the left side of % from going negative: up from row 0 gives
    // rowCount() - 1, the back row.
    row_ = (row_ + rows + rowCount()) % rowCount();
    if (isControlRow(row_) && !controls_.hasSlot(static_cast<std::size_t>(row_ - kFirstControlRow),
                                                 std::min(column_, kPadColumn - 1)))
        column_ = 0;
}

// Left and right mean different things by row: a volume step, a swap between the two bottom
// buttons, or the next usable cell of a control. On the mute and full screen rows they do nothing.
void SettingsOverlay::moveColumn(int by) {
    if (row_ == kMusic || row_ == kEffects) {
        float& v = row_ == kMusic ? settings_.musicVolume : settings_.effectsVolume;
        // Snapping to tenths stops float error from building up over repeated steps. At either end
        // the value stays put, but changed_ is still called.
        v = std::clamp(std::round((v + by * kVolumeStep) * 10.f) / 10.f, 0.f, 1.f);
        changed_();
        return;
    }
    if (row_ == resetRow() || row_ == backRow()) {
        row_ = row_ == resetRow() ? backRow() : resetRow();
        return;
    }
    if (!isControlRow(row_)) return;
    const auto control = static_cast<std::size_t>(row_ - kFirstControlRow);
    int column = column_;
    // Steps round the cells, skipping key slots the control lacks. With one key slot, going right
    // from column 0 passes 1 and lands on 2, the pad. The pad column is accepted for every
    // control, so the search ends within one full circle.
    for (int tries = 0; tries <= kPadColumn; ++tries) {
        column = (column + by + kPadColumn + 1) % (kPadColumn + 1);
        if (column == kPadColumn || controls_.hasSlot(control, column)) break;
    }
    column_ = column;
}

void SettingsOverlay::activate() {
    switch (row_) {
        case kMusic:
        case kEffects:
            // Enter on a volume row raises it one step and stops at full; it does not wrap to
            // zero.
            moveColumn(1);
            return;
        case kMute:
            settings_.mute = !settings_.mute;
            changed_();
            return;
        case kFullscreen:
            settings_.fullscreen = !settings_.fullscreen;
            changed_();
            return;
        default:
            break;
    }
    if (row_ == resetRow()) {
        controls_.resetToDefaults();
        changed_();
    } else if (row_ == backRow()) {
        close();
    } else {
        // Only control rows get here, and the next key or pad button is then taken as the binding
        // rather than as navigation.
        waiting_ = true;
    }
}

// Needs the focus on a key cell of a control row: on an earlier row the subtraction would wrap to
// a huge index. pressKey calls it only while waiting, a state that only control rows enter.
void SettingsOverlay::bindKey(int key) {
    const auto control = static_cast<std::size_t>(row_ - kFirstControlRow);
    controls_.setKey(control, column_, key);
    waiting_ = false;
    changed_();
}

void SettingsOverlay::pressKey(int key) {
    if (!open_) return;
    // While waiting, every key is swallowed here, so arrows and Enter can be bound without moving
    // the focus. Esc cancels and so cannot be bound, and a key outside the engine's range leaves
    // the wait on.
    if (waiting_) {
        // Esc cancels; a pad cell waits for a pad button, not a key.
        if (key == keys::kEscape)
            waiting_ = false;
        else if (column_ != kPadColumn && key >= 0 && key < keys::kMaxKey)
            bindKey(key);
        return;
    }
    switch (key) {
        case keys::kEscape:
            close();
            break;
        case keys::kUp:
            move(-1);
            break;
        case keys::kDown:
        case 9:  // Tab
            move(1);
            break;
        case keys::kLeft:
            moveColumn(-1);
            break;
        case keys::kRight:
            moveColumn(1);
            break;
        case keys::kReturn:
        case keys::kSpace:
            activate();
            break;
        default:
            break;
    }
}

void SettingsOverlay::pressPadButton(SDL_GameControllerButton button) {
    if (!open_) return;
    // Handled before the navigation below, so that A, B and the d-pad can be bound too. Back
    // cancels and cannot be bound; on a key cell any other button is ignored and the wait goes on.
    if (waiting_) {
        if (button == SDL_CONTROLLER_BUTTON_BACK) {
            waiting_ = false;
        } else if (column_ == kPadColumn) {
            controls_.setPadButton(static_cast<std::size_t>(row_ - kFirstControlRow), button);
            waiting_ = false;
            changed_();
        }
        return;
    }
    // Outside a wait, buttons are passed on as keys, so pad and keyboard share one set of
    // navigation rules.
    switch (button) {
        case SDL_CONTROLLER_BUTTON_B:
        case SDL_CONTROLLER_BUTTON_BACK:
            pressKey(keys::kEscape);
            break;
        case SDL_CONTROLLER_BUTTON_A:
            pressKey(keys::kReturn);
            break;
        case SDL_CONTROLLER_BUTTON_DPAD_UP:
            pressKey(keys::kUp);
            break;
        case SDL_CONTROLLER_BUTTON_DPAD_DOWN:
            pressKey(keys::kDown);
            break;
        case SDL_CONTROLLER_BUTTON_DPAD_LEFT:
            pressKey(keys::kLeft);
            break;
        case SDL_CONTROLLER_BUTTON_DPAD_RIGHT:
            pressKey(keys::kRight);
            break;
        default:
            break;
    }
}

void SettingsOverlay::press(Vec2 point) {
    if (!open_) return;
    // A click anywhere drops a pending wait, even one that hits no row.
    waiting_ = false;
    for (int row = 0; row < rowCount(); ++row) {
        if (!rowRect(row).contains(point)) continue;
        row_ = row;
        if (row == kMusic || row == kEffects) {
            float& v = row == kMusic ? settings_.musicVolume : settings_.effectsVolume;
            // A click on the label or the percentage, left of the bar, only moves the focus.
            if (point.x < kBarX) return;
            // The position along the bar becomes the volume: x = 340 is 90 of 180 pixels, so 0.5.
            // The row reaches 10 pixels past the bar, and the clamp turns those into full volume.
            v = std::clamp(std::round((point.x - kBarX) / kBarWidth * 10.f) / 10.f, 0.f, 1.f);
            changed_();
            return;
        }
        if (isControlRow(row)) {
            for (int column = 0; column <= kPadColumn; ++column) {
                if (!cellRect(row, column).contains(point)) continue;
                const auto control = static_cast<std::size_t>(row - kFirstControlRow);
                if (column != kPadColumn && !controls_.hasSlot(control, column)) return;
                column_ = column;
                activate();
            }
            return;
        }
        activate();
        return;
    }
}

// Shared by drawing and hit testing, so moving a row here keeps the two in step.
UiRect SettingsOverlay::rowRect(int row) const {
    if (row < kFirstControlRow)
        return {kLeftX, 140.f + static_cast<float>(row) * 64.f, kLeftWidth, 52.f};
    if (row == resetRow()) return kReset;
    if (row == backRow()) return kBack;
    // Rows are 25 high with a gap of 4. Sixteen controls end at y = 590, just above the conflict
    // line at 596.
    float y = kTableY + static_cast<float>(row - kFirstControlRow) * kTableRow;
    return {kColumnX[0], y, kColumnX[3] + kColumnWidth[3] - kColumnX[0], kTableRow - 4.f};
}

UiRect SettingsOverlay::cellRect(int row, int column) const {
    UiRect r = rowRect(row);
    return {kColumnX[column + 1], r.y, kColumnWidth[column + 1], r.height};
}

// Rebuilt from the current state on each call into the same vector, so the returned contents last
// only until the next call.
const std::vector<OverlayBox>& SettingsOverlay::boxes() {
    boxes_.clear();
    if (open_) build();
    return boxes_;
}

void SettingsOverlay::build() {
    // The returned reference is for setting textColor straight away; the next box may reallocate
    // the vector and leave it dangling.
    auto box = [&](UiRect r, Vec4 color, std::string text, float size = 22.f,
                   bool left = false) -> OverlayBox& {
        boxes_.push_back({r, color, std::move(text), size, Vec4(1.f), false, left});
        return boxes_.back();
    };
    // The frame lies 3 pixels outside the rectangle on every side and is added after what it
    // surrounds.
    auto focus = [&](UiRect r) {
        boxes_.push_back({{r.x - 3.f, r.y - 3.f, r.width + 6.f, r.height + 6.f},
                          kFocusColor,
                          "",
                          0.f,
                          Vec4(1.f),
                          true,
                          false});
    };
    box({0.f, 0.f, 1280.f, 720.f}, kPanel, "");
    box({340.f, 24.f, 600.f, 70.f}, kNone, "Settings", 52.f);

    // Sound and window.
    const char* names[] = {"Music", "Effects", "Mute", "Full screen"};
    for (int row = kMusic; row < kFirstControlRow; ++row) {
        UiRect r = rowRect(row);
        box(r, kRowColor, "");
        box({r.x + 14.f, r.y, 170.f, r.height}, kNone, names[row], 26.f, true);
        if (row == kMusic || row == kEffects) {
            float v = row == kMusic ? settings_.musicVolume : settings_.effectsVolume;
            UiRect bar{kBarX, r.y + 18.f, kBarWidth, 16.f};
            box(bar, kCellColor, "");
            // The filled part is laid over the full bar: at 0.5 it is 90 of 180 pixels wide.
            box({bar.x, bar.y, bar.width * v, bar.height}, kFocusColor, "");
            box({kBarX - 70.f, r.y, 64.f, r.height}, kNone, percent(v), 22.f);
        } else {
            bool on = row == kMute ? settings_.mute : settings_.fullscreen;
            box({kBarX, r.y + 8.f, 120.f, r.height - 16.f}, on ? kButtonColor : kCellColor,
                on ? "On" : "Off");
        }
        if (row == row_) focus(r);
    }
    box({kLeftX, 420.f, kLeftWidth, 150.f}, kNone,
        "Up / Down / Tab: move\n"
        "Left / Right: change\n"
        "Enter: choose, then press the new key or pad button\n"
        "Esc: back (or cancel a choice)",
        18.f, true)
        .textColor = kDim;

    // The controls, by machine.
    const float headY = kTableY - 30.f;
    box({kColumnX[0], headY, kColumnWidth[0], 26.f}, kNone, "Control", 20.f, true).textColor = kDim;
    box({kColumnX[1], headY, kColumnWidth[1] * 2.f + 5.f, 26.f}, kNone, "Keys", 20.f).textColor =
        kDim;
    box({kColumnX[3], headY, kColumnWidth[3], 26.f}, kNone, "Game pad", 20.f).textColor = kDim;
    std::string conflictText;
    const std::vector<ControlTable::Control>& list = controls_.controls();
    for (std::size_t c = 0; c < list.size(); ++c) {
        const int row = controlRow(c);
        UiRect r = rowRect(row);
        box(r, kRowColor, "");
        std::string name =
            list[c].machine.empty() ? list[c].name : list[c].machine + ": " + list[c].name;
        box({r.x + 10.f, r.y, kColumnWidth[0] - 10.f, r.height}, kNone, name, 17.f, true);
        for (int column = 0; column <= kPadColumn; ++column) {
            UiRect cell = cellRect(row, column);
            const bool waitingHere = waiting_ && row == row_ && column == column_;
            std::string text;
            Vec4 color = kCellColor;
            if (column == kPadColumn) {
                SDL_GameControllerButton b = controls_.padButton(c);
                std::string axis = controls_.padAxisText(c);
                // A control may have a pad axis, a button or both; with both, the text is the
                // axis, a comma and the button.
                text = b == SDL_CONTROLLER_BUTTON_INVALID ? axis
                       : axis.empty()                     ? padButtonName(b)
                                                          : axis + ", " + padButtonName(b);
            } else if (controls_.hasSlot(c, column)) {
                text = keyName(controls_.key(c, column));
                std::vector<std::size_t> clash = controls_.conflicts(c, column);
                if (!clash.empty()) {
                    color = kConflictColor;
                    // Every clashing cell turns red, but the line below the table has room for one
                    // message, so the first clash found is the one spelled out.
                    if (conflictText.empty()) {
                        const ControlTable::Control& other = list[clash.front()];
                        conflictText =
                            text + " is used by both " + list[c].name + " and " + other.name;
                    }
                }
            } else {
                color = kNone;
            }
            // Comes after the conflict check so that the prompt and its colour win over a clash in
            // the same cell.
            if (waitingHere) {
                color = kWaitingColor;
                text = column == kPadColumn ? "Press a button" : "Press a key";
            }
            box(cell, color, text, 16.f);
            if (row == row_ && column == column_) focus(cell);
        }
    }
    if (!conflictText.empty())
        box({kColumnX[0], 596.f, 790.f, 28.f}, kNone, conflictText, 20.f, true).textColor =
            Vec4(1.f, 0.55f, 0.45f, 1.f);

    box(kReset, kButtonColor, "Reset controls", 28.f);
    if (row_ == resetRow()) focus(kReset);
    box(kBack, kButtonColor, "Back", 28.f);
    if (row_ == backRow()) focus(kBack);
}

}  // namespace tl
