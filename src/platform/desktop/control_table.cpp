/*
 * Holds an editable copy of a control table and groups its rows into the controls a player
 * rebinds. The constructor copies the default rows, completes the pad button rows and passes the
 * axis, slider and button rows through addControl, which builds controls_. Later lookups,
 * rebinding, conflict checks and resets address a control by its index there and change rows in
 * place. Spans given out by bindings() therefore see a new key without being fetched again. The
 * defaults are kept as spans for hasSlot and resetToDefaults, so the tables behind them must
 * outlive this object.
 */
#include "platform/desktop/control_table.h"

#include <algorithm>
#include <cctype>

#include "platform/desktop/help_line.h"
#include "platform/input/input.h"

namespace tl {

namespace {

struct ButtonName {
    SDL_GameControllerButton button;
    const char* name;
};

// Read in three ways: button to name, name to button, and as the list of pad rows the constructor
// guarantees. A button left out here has no name and gets a row only if the defaults bind it.
constexpr ButtonName kButtonNames[] = {
    {SDL_CONTROLLER_BUTTON_A, "A"},
    {SDL_CONTROLLER_BUTTON_B, "B"},
    {SDL_CONTROLLER_BUTTON_X, "X"},
    {SDL_CONTROLLER_BUTTON_Y, "Y"},
    {SDL_CONTROLLER_BUTTON_BACK, "Back"},
    {SDL_CONTROLLER_BUTTON_START, "Start"},
    {SDL_CONTROLLER_BUTTON_LEFTSTICK, "Left stick press"},
    {SDL_CONTROLLER_BUTTON_RIGHTSTICK, "Right stick press"},
    {SDL_CONTROLLER_BUTTON_LEFTSHOULDER, "Left shoulder"},
    {SDL_CONTROLLER_BUTTON_RIGHTSHOULDER, "Right shoulder"},
    {SDL_CONTROLLER_BUTTON_DPAD_UP, "D-pad up"},
    {SDL_CONTROLLER_BUTTON_DPAD_DOWN, "D-pad down"},
    {SDL_CONTROLLER_BUTTON_DPAD_LEFT, "D-pad left"},
    {SDL_CONTROLLER_BUTTON_DPAD_RIGHT, "D-pad right"},
};

// Both directions of a stick share a name, so padAxisText can list a stick once for a control that
// uses it both ways.
const char* padAxisName(SDL_GameControllerAxis axis) {
    switch (axis) {
        case SDL_CONTROLLER_AXIS_LEFTX:
            return "Left stick";
        case SDL_CONTROLLER_AXIS_LEFTY:
            return "Left stick";
        case SDL_CONTROLLER_AXIS_RIGHTX:
            return "Right stick";
        case SDL_CONTROLLER_AXIS_RIGHTY:
            return "Right stick";
        case SDL_CONTROLLER_AXIS_TRIGGERLEFT:
            return "Left trigger";
        case SDL_CONTROLLER_AXIS_TRIGGERRIGHT:
            return "Right trigger";
        default:
            return "";
    }
}

bool sameMachineOrEvery(const std::string& a, const std::string& b) {
    return a.empty() || b.empty() || a == b;
}

}  // namespace

// The vectors must be filled before the body runs, because addControl compares keys through the
// copied rows.
ControlTable::ControlTable(const ControlBindings& defaults)
    : defaults_(defaults),
      alwaysShown_(defaults.alwaysShown),
      keys_(defaults.keys.begin(), defaults.keys.end()),
      padAxes_(defaults.padAxes.begin(), defaults.padAxes.end()),
      padButtons_(defaults.padButtons.begin(), defaults.padButtons.end()),
      sliders_(defaults.sliders.begin(), defaults.sliders.end()),
      buttons_(defaults.buttons.begin(), defaults.buttons.end()) {
    // Every pad button gets a row, so binding one never grows the table.
    for (const ButtonName& b : kButtonNames) {
        bool bound = std::any_of(padButtons_.begin(), padButtons_.end(),
                                 [&](const PadButtonBinding& p) { return p.button == b.button; });
        // Key -1 means the button acts as nothing until setPadButton gives it a key.
        if (!bound) padButtons_.push_back({b.button, -1});
    }
    // This order fixes the control indexes: axes first, then sliders, then buttons.
    for (std::size_t row = 0; row < keys_.size(); ++row)
        addControl(Kind::Axis, row, keys_[row].machine, keys_[row].name);
    for (std::size_t row = 0; row < sliders_.size(); ++row)
        addControl(Kind::Slider, row, sliders_[row].machine, sliders_[row].name);
    for (std::size_t row = 0; row < buttons_.size(); ++row)
        addControl(Kind::Button, row, buttons_[row].machine, buttons_[row].name);
}

// A row joins an existing control when kind, machine, name and both keys agree; otherwise it
// starts a new one. Rows "Slew" on A/D, "Slew" on A/D for another axis and "Slew" on the arrows
// give "Slew" with two rows and "Slew (more keys)" with one.
void ControlTable::addControl(Kind kind, std::size_t row, const char* machine, const char* name) {
    Control candidate{machine, name, kind, {row}};
    // Comparing with the front row is enough, since rows join a control only with equal keys.
    auto sameKeys = [&](const Control& c) {
        for (int s = 0; s < kSlots; ++s)
            if (keyOf(c, c.rows.front(), s) != keyOf(candidate, row, s)) return false;
        return true;
    };
    bool named = false;
    for (Control& c : controls_) {
        if (c.kind != kind || c.machine != machine) continue;
        const bool sameName = c.name == name;
        if (sameName && sameKeys(c)) {
            c.rows.push_back(row);
            return;
        }
        named = named || sameName;
    }
    if (named) candidate.name += " (more keys)";
    controls_.push_back(std::move(candidate));
}

// Returns a reference so that setKey can write through it. The row counts within the table of the
// control's own kind.
int& ControlTable::keyOf(const Control& control, std::size_t row, int slot) {
    switch (control.kind) {
        case Kind::Axis:
            return slot == 0 ? keys_[row].first.key : keys_[row].second.key;
        case Kind::Slider:
            return slot == 0 ? sliders_[row].first.key : sliders_[row].second.key;
        case Kind::Button:
            break;
    }
    static int none;  // a button has one key; its second slot reads and takes nothing
    // Set again on each call, or a key written through an earlier reference would be read back
    // here.
    none = -1;
    return slot == 0 ? buttons_[row].key : none;
}

int ControlTable::keyOf(const Control& control, std::size_t row, int slot) const {
    // The other overload only picks out a reference and this one returns its value, so no row
    // changes.
    return const_cast<ControlTable*>(this)->keyOf(control, row, slot);
}

// A row index fits the defaults as well, because these three copies keep their order and length.
int ControlTable::defaultKeyOf(const Control& control, std::size_t row, int slot) const {
    switch (control.kind) {
        case Kind::Axis:
            return slot == 0 ? defaults_.keys[row].first.key : defaults_.keys[row].second.key;
        case Kind::Slider:
            return slot == 0 ? defaults_.sliders[row].first.key : defaults_.sliders[row].second.key;
        case Kind::Button:
            break;
    }
    return slot == 0 ? defaults_.buttons[row].key : -1;
}

// The spans point into this object's vectors, so a holder must not outlive it. The values are
// positional and must follow the field order of ControlBindings.
ControlBindings ControlTable::bindings() const {
    return {keys_, padAxes_, padButtons_, alwaysShown_, sliders_, buttons_};
}

int ControlTable::find(std::string_view machine, std::string_view name) const {
    for (std::size_t i = 0; i < controls_.size(); ++i)
        if (controls_[i].machine == machine && controls_[i].name == name)
            return static_cast<int>(i);
    return -1;
}

// The front row speaks for the whole control because setKey writes all its rows together. The
// index is not range checked.
int ControlTable::key(std::size_t control, int slot) const {
    const Control& c = controls_[control];
    return keyOf(c, c.rows.front(), slot);
}

// Asks the defaults and not the current key, so rebinding cannot change the answer.
bool ControlTable::hasSlot(std::size_t control, int slot) const {
    const Control& c = controls_[control];
    return defaultKeyOf(c, c.rows.front(), slot) >= 0;
}

// A slot without a default key, or a key outside 0 to kMaxKey - 1, is ignored without notice. If
// pad A acts as 'r' and the first key moves from 'r' to 't', pad A then acts as 't'; a change to
// the second key leaves the pad rows alone.
void ControlTable::setKey(std::size_t control, int slot, int key) {
    if (!hasSlot(control, slot) || key < 0 || key >= keys::kMaxKey) return;
    // Must be read before the loop overwrites it. The hasSlot check means it is a real key, so pad
    // rows resting at -1 cannot match it below.
    const int old = this->key(control, slot);
    for (std::size_t row : controls_[control].rows) keyOf(controls_[control], row, slot) = key;
    // A pad button that acted as the old first key follows it.
    if (slot == 0)
        for (PadButtonBinding& p : padButtons_)
            if (p.key == old) p.key = key;
}

SDL_GameControllerButton ControlTable::padButton(std::size_t control) const {
    const int first = key(control, 0);
    // Without the test for -1, a control with no first key would match the first unbound button.
    for (const PadButtonBinding& p : padButtons_)
        if (p.key >= 0 && p.key == first) return p.button;
    return SDL_CONTROLLER_BUTTON_INVALID;
}

// A button that matches no row, such as SDL_CONTROLLER_BUTTON_INVALID, only clears the control's
// present button.
void ControlTable::setPadButton(std::size_t control, SDL_GameControllerButton button) {
    const int first = key(control, 0);
    for (PadButtonBinding& p : padButtons_) {
        if (p.button == button)
            p.key = first;
        else if (p.key == first)
            p.key = -1;  // one button per control keeps the screen's column honest
    }
}

std::string ControlTable::padAxisText(std::size_t control) const {
    std::string text;
    // Row numbers of sliders and buttons belong to other tables and must not index keys_.
    if (controls_[control].kind != Kind::Axis) return text;
    for (std::size_t row : controls_[control].rows)
        for (const PadAxisBinding& p : padAxes_) {
            if (std::string_view(p.axis) != keys_[row].axis) continue;
            std::string name = padAxisName(p.padAxis);
            // A control on both left stick directions yields "Left stick" once. An axis with an
            // empty name is skipped too, as an empty string is found in any text.
            if (text.find(name) != std::string::npos) continue;
            if (!text.empty()) text += " / ";
            text += name;
        }
    return text;
}

std::vector<std::size_t> ControlTable::conflicts(std::size_t control, int slot) const {
    std::vector<std::size_t> found;
    const int k = key(control, slot);
    // Empty slots all hold -1 and would otherwise conflict with each other.
    if (k < 0) return found;
    for (std::size_t other = 0; other < controls_.size(); ++other) {
        if (!sameMachineOrEvery(controls_[control].machine, controls_[other].machine)) continue;
        for (int s = 0; s < kSlots; ++s) {
            // Only the slot itself is left out, so a control with one key in both slots lists
            // itself.
            if (other == control && s == slot) continue;
            if (key(other, s) != k) continue;
            // Controls are visited in index order, so looking at the last entry is enough to avoid
            // duplicates.
            if (found.empty() || found.back() != other) found.push_back(other);
        }
    }
    return found;
}

bool ControlTable::anyConflict() const {
    for (std::size_t c = 0; c < controls_.size(); ++c)
        for (int s = 0; s < kSlots; ++s)
            if (!conflicts(c, s).empty()) return true;
    return false;
}

// Copies over the existing elements instead of assigning new vectors, which keeps the storage that
// bindings() spans point to. Pad axes need no reset because nothing here changes them.
void ControlTable::resetToDefaults() {
    std::copy(defaults_.keys.begin(), defaults_.keys.end(), keys_.begin());
    std::copy(defaults_.sliders.begin(), defaults_.sliders.end(), sliders_.begin());
    std::copy(defaults_.buttons.begin(), defaults_.buttons.end(), buttons_.begin());
    // Matched by button and not by position, since this table can have more rows than the
    // defaults. Buttons without a default end at -1.
    for (PadButtonBinding& p : padButtons_) {
        p.key = -1;
        for (const PadButtonBinding& d : defaults_.padButtons)
            if (d.button == p.button) p.key = d.key;
    }
}

std::string padButtonName(SDL_GameControllerButton button) {
    for (const ButtonName& b : kButtonNames)
        if (b.button == button) return b.name;
    return "";
}

// The match is exact, including case, unlike keyFromName.
SDL_GameControllerButton padButtonFromName(std::string_view name) {
    for (const ButtonName& b : kButtonNames)
        if (name == b.name) return b.button;
    return SDL_CONTROLLER_BUTTON_INVALID;
}

// "R" takes the short way and gives 'r'; longer names are compared with keyName() ignoring case,
// so "space" finds the key named "Space". The lowest matching number wins.
int keyFromName(std::string_view name) {
    // Letters are named in capitals but numbered as typed, in lower case.
    if (name.size() == 1 && name[0] > 32 && name[0] < 127)
        return std::tolower(static_cast<unsigned char>(name[0]));
    for (int k = 0; k < keys::kMaxKey; ++k) {
        std::string n = keyName(k);
        // Must come before std::equal, which reads as many characters from name as n has.
        if (n.size() != name.size()) continue;
        bool same = std::equal(n.begin(), n.end(), name.begin(), [](char a, char b) {
            return std::tolower(static_cast<unsigned char>(a)) ==
                   std::tolower(static_cast<unsigned char>(b));
        });
        if (same) return k;
    }
    return -1;
}

}  // namespace tl
