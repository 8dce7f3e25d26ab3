#pragma once
// Which keys and game-pad controls feed which touch-controls axes, and the help text that
// names them. The one place to change the desktop controls.
#include <SDL2/SDL_gamecontroller.h>

#include <span>

namespace tl {

// Holding `positiveKey` gives +1, `negativeKey` gives -1 (-1: none). Keys are engine key
// numbers (platform/input/input.h). Several bindings of one axis add up, clamped to -1..1.
struct AxisKeyBinding {
    const char* axis;
    int negativeKey;
    int positiveKey;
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

// One entry of the help line: shown while the game reads one of these axes.
struct ControlHelp {
    const char* axes[2];
    const char* text;
};

std::span<const AxisKeyBinding> axisKeyBindings();
std::span<const PadAxisBinding> padAxisBindings();
std::span<const PadButtonBinding> padButtonBindings();
std::span<const ControlHelp> controlHelp();
// Shown after the controls of a machine, while any is in use.
const char* alwaysHelp();

}  // namespace tl
