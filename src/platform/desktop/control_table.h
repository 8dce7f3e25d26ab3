#pragma once
// A changeable copy of the game's control table, for the settings screen: its controls by
// machine and plain name, their keys and pad buttons, rebinding, conflicts and the defaults.
// The device input and the help line read it through bindings(); rebinding never resizes
// the table, so the spans they hold stay valid.
#include <SDL2/SDL_gamecontroller.h>

#include <cstddef>
#include <string>
#include <vector>

#include "platform/desktop/control_bindings.h"

namespace tl {

class ControlTable {
public:
    // A control as the player sees it: rows of the table that share a machine, a name and
    // their default keys ("Slew left / right" of the excavator), rebound together.
    enum class Kind { Axis, Slider, Button };
    struct Control {
        std::string machine;  // "" for every machine
        std::string name;     // the plain name; "(more keys)" marks a second pair
        Kind kind;
        std::vector<std::size_t> rows;  // of that kind's table
    };
    static constexpr int kSlots = 2;  // a control's first and second key

    explicit ControlTable(const ControlBindings& defaults);
    ControlTable(const ControlTable&) = delete;
    ControlTable& operator=(const ControlTable&) = delete;

    ControlBindings bindings() const;
    const std::vector<Control>& controls() const { return controls_; }
    // The index of the control with this machine and name, or -1.
    int find(std::string_view machine, std::string_view name) const;

    // The key of a slot, -1 for none. Slots without a key by default cannot be bound.
    int key(std::size_t control, int slot) const;
    bool hasSlot(std::size_t control, int slot) const;
    void setKey(std::size_t control, int slot, int key);

    // The pad button that acts as the control's first key, or SDL_CONTROLLER_BUTTON_INVALID.
    SDL_GameControllerButton padButton(std::size_t control) const;
    // Makes `button` act as the control's first key, taking it from whatever it did before.
    void setPadButton(std::size_t control, SDL_GameControllerButton button);
    // The stick or trigger that moves the control, "" when none does.
    std::string padAxisText(std::size_t control) const;

    // The other controls a player could not tell apart from this slot's key: same key, and the
    // same machine or either for every machine.
    std::vector<std::size_t> conflicts(std::size_t control, int slot) const;
    bool anyConflict() const;

    void resetToDefaults();

private:
    // The key of one row of a control's table, and its default.
    int& keyOf(const Control& control, std::size_t row, int slot);
    int keyOf(const Control& control, std::size_t row, int slot) const;
    int defaultKeyOf(const Control& control, std::size_t row, int slot) const;
    void addControl(Kind kind, std::size_t row, const char* machine, const char* name);

    ControlBindings defaults_;
    const char* alwaysShown_;
    std::vector<AxisKeyBinding> keys_;
    std::vector<PadAxisBinding> padAxes_;
    std::vector<PadButtonBinding> padButtons_;
    std::vector<SliderKeyBinding> sliders_;
    std::vector<ButtonKeyBinding> buttons_;
    std::vector<Control> controls_;
};

// "A", "Left shoulder", "D-pad up": a pad button for the player.
std::string padButtonName(SDL_GameControllerButton button);
SDL_GameControllerButton padButtonFromName(std::string_view name);
// The engine key number of a name keyName() gives ("R", "Space", "Up"), or -1.
int keyFromName(std::string_view name);

}  // namespace tl
