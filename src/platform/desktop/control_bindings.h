#pragma once
// The shape of a desktop control table: which keys and game-pad controls feed which input
// axes, and the names the help line gives them. The game supplies the table (the front end
// knows no game's controls); see FrontEndOptions::controls.
#include <SDL2/SDL_gamecontroller.h>

#include <span>

namespace tl {

// A key and the value it gives its axis while held. Keys are engine key numbers
// (platform/input/input.h); -1 is no key.
struct KeyDirection {
    int key = -1;
    float value = 0.f;
};

// One or two keys on an axis, named for the player with the directions in the order of the
// keys: {"Boom up / down", "ExcvatorArm", {'r', 1.f}, {'f', -1.f}} shows as
// "Boom up / down: R / F". Bindings that share a name are one control in the help line.
// Several bindings of one axis add up, clamped to -1..1. `machine` groups the control in the
// settings screen; controls of different machines may share keys (one machine is driven at
// a time), controls of one machine or of "" (every machine) may not.
struct AxisKeyBinding {
    const char* name;
    const char* axis;
    KeyDirection first;
    KeyDirection second;
    const char* machine = "";
};

// A stick or trigger moved fully gives `sign` (sticks both ways, triggers one way).
struct PadAxisBinding {
    const char* axis;
    SDL_GameControllerAxis padAxis;
    float sign;
};

// A pad button acts as a key, so it reaches key states and the key bindings above.
struct PadButtonBinding {
    SDL_GameControllerButton button;
    int key;
};

// One or two keys on the slider of the UI objects called `object`, named as axis keys are:
// while a key is held the slider sits at its maximum (a positive value) or its minimum (a
// negative one); let go, it goes back to the middle of its range.
// {"Trolley in / out", "TrolleySlider", {'r', -1.f}, {'f', 1.f}} shows as
// "Trolley in / out: R / F".
struct SliderKeyBinding {
    const char* name;
    const char* object;
    KeyDirection first;
    KeyDirection second;
    const char* machine = "";  // as AxisKeyBinding::machine
};

// A key that clicks the button of the UI objects called `object`, as a mouse click would.
struct ButtonKeyBinding {
    const char* name;
    const char* object;
    int key;
    const char* machine = "";  // as AxisKeyBinding::machine
};

// The tables must outlive every front end and device input that use them.
struct ControlBindings {
    std::span<const AxisKeyBinding> keys;
    std::span<const PadAxisBinding> padAxes;
    std::span<const PadButtonBinding> padButtons;
    // Shown after the controls in use, while any is: keys that act on no axis.
    const char* alwaysShown = "";
    // Keys on on-screen controls; the help line shows them while their object is on screen.
    std::span<const SliderKeyBinding> sliders = {};
    std::span<const ButtonKeyBinding> buttons = {};
};

}  // namespace tl
