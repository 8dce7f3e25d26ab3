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

ControlTable::ControlTable(const ControlBindings& defaults)
    : defaults_(defaults),
      alwaysShown_(defaults.alwaysShown),
      keys_(defaults.keys.begin(), defaults.keys.end()),
      padAxes_(defaults.padAxes.begin(), defaults.padAxes.end()),
      padButtons_(defaults.padButtons.begin(), defaults.padButtons.end()) {
    // Every pad button gets a row, so binding one never grows the table.
    for (const ButtonName& b : kButtonNames) {
        bool bound = std::any_of(padButtons_.begin(), padButtons_.end(),
                                 [&](const PadButtonBinding& p) { return p.button == b.button; });
        if (!bound) padButtons_.push_back({b.button, -1});
    }
    for (std::size_t row = 0; row < keys_.size(); ++row) {
        const AxisKeyBinding& b = keys_[row];
        auto same = std::find_if(controls_.begin(), controls_.end(), [&](const Control& c) {
            const AxisKeyBinding& o = keys_[c.rows.front()];
            return c.machine == b.machine && std::string_view(o.name) == b.name &&
                   o.first.key == b.first.key && o.second.key == b.second.key;
        });
        if (same != controls_.end()) {
            same->rows.push_back(row);
            continue;
        }
        std::string name = b.name;
        bool named = std::any_of(controls_.begin(), controls_.end(), [&](const Control& c) {
            return c.machine == b.machine && std::string_view(keys_[c.rows.front()].name) == b.name;
        });
        if (named) name += " (more keys)";
        controls_.push_back({b.machine, name, {row}});
    }
}

ControlBindings ControlTable::bindings() const {
    return {keys_, padAxes_, padButtons_, alwaysShown_};
}

int ControlTable::find(std::string_view machine, std::string_view name) const {
    for (std::size_t i = 0; i < controls_.size(); ++i)
        if (controls_[i].machine == machine && controls_[i].name == name)
            return static_cast<int>(i);
    return -1;
}

KeyDirection& ControlTable::direction(std::size_t row, int slot) {
    return slot == 0 ? keys_[row].first : keys_[row].second;
}

const KeyDirection& ControlTable::direction(std::size_t row, int slot) const {
    return slot == 0 ? keys_[row].first : keys_[row].second;
}

int ControlTable::key(std::size_t control, int slot) const {
    return direction(controls_[control].rows.front(), slot).key;
}

bool ControlTable::hasSlot(std::size_t control, int slot) const {
    std::size_t row = controls_[control].rows.front();
    const AxisKeyBinding& d = defaults_.keys[row];
    return (slot == 0 ? d.first.key : d.second.key) >= 0;
}

void ControlTable::setKey(std::size_t control, int slot, int key) {
    if (!hasSlot(control, slot) || key < 0 || key >= keys::kMaxKey) return;
    const int old = this->key(control, slot);
    for (std::size_t row : controls_[control].rows) direction(row, slot).key = key;
    // A pad button that acted as the old first key follows it.
    if (slot == 0)
        for (PadButtonBinding& p : padButtons_)
            if (p.key == old) p.key = key;
}

SDL_GameControllerButton ControlTable::padButton(std::size_t control) const {
    const int first = key(control, 0);
    for (const PadButtonBinding& p : padButtons_)
        if (p.key >= 0 && p.key == first) return p.button;
    return SDL_CONTROLLER_BUTTON_INVALID;
}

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
    for (std::size_t row : controls_[control].rows)
        for (const PadAxisBinding& p : padAxes_) {
            if (std::string_view(p.axis) != keys_[row].axis) continue;
            std::string name = padAxisName(p.padAxis);
            if (text.find(name) != std::string::npos) continue;
            if (!text.empty()) text += " / ";
            text += name;
        }
    return text;
}

std::vector<std::size_t> ControlTable::conflicts(std::size_t control, int slot) const {
    std::vector<std::size_t> found;
    const int k = key(control, slot);
    if (k < 0) return found;
    for (std::size_t other = 0; other < controls_.size(); ++other) {
        if (!sameMachineOrEvery(controls_[control].machine, controls_[other].machine)) continue;
        for (int s = 0; s < kSlots; ++s) {
            if (other == control && s == slot) continue;
            if (key(other, s) != k) continue;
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

void ControlTable::resetToDefaults() {
    std::copy(defaults_.keys.begin(), defaults_.keys.end(), keys_.begin());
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

SDL_GameControllerButton padButtonFromName(std::string_view name) {
    for (const ButtonName& b : kButtonNames)
        if (name == b.name) return b.button;
    return SDL_CONTROLLER_BUTTON_INVALID;
}

int keyFromName(std::string_view name) {
    // Letters are named in capitals but numbered as typed, in lower case.
    if (name.size() == 1 && name[0] > 32 && name[0] < 127)
        return std::tolower(static_cast<unsigned char>(name[0]));
    for (int k = 0; k < keys::kMaxKey; ++k) {
        std::string n = keyName(k);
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
