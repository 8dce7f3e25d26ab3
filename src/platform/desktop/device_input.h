#pragma once
// Keyboard and game pads into the input model: every key reaches the key states, and the
// game's control bindings turn keys, sticks and triggers into input axes.
#include <SDL2/SDL_events.h>
#include <SDL2/SDL_gamecontroller.h>

#include <bitset>
#include <vector>

#include "platform/desktop/control_bindings.h"
#include "platform/input/input.h"

namespace tl {

// The engine key number of an SDL key, or -1 for keys the game has no number for.
int engineKey(SDL_Keycode key);

class DeviceInput {
public:
    explicit DeviceInput(const ControlBindings& bindings);
    ~DeviceInput();
    DeviceInput(const DeviceInput&) = delete;
    DeviceInput& operator=(const DeviceInput&) = delete;

    // Gives every bound axis that has no value yet the value 0, so the game's reads of it
    // are seen (the help line) before any key is pressed.
    void declareAxes(Input& input) const;
    // Keyboard, pad and focus events; others are ignored.
    void handle(const SDL_Event& event, Input& input);
    // Lets go of everything (the window lost focus).
    void releaseAll(Input& input);

private:
    // A key held by the keyboard or a pad (`source`) is held for the game until both let go.
    void setKey(std::bitset<keys::kMaxKey>& source, int key, bool down, Input& input);
    void publishAxes(Input& input);
    void openPad(int deviceIndex);
    void closePad(SDL_JoystickID id);

    ControlBindings bindings_;
    std::bitset<keys::kMaxKey> keyboardKeys_, padKeys_;
    std::vector<SDL_GameController*> pads_;
    // Per pad-axis binding: its value from every open pad, after the dead zone.
    std::vector<float> padAxisValues_;
    // Every bound axis once, and the value it was last given.
    std::vector<const char*> axisNames_;
    std::vector<float> published_;
};

}  // namespace tl
