/*
 * Turns SDL events into key presses and axis values on an Input. Keyboard keys and pad buttons
 * meet in setKey(), which keeps a bitset for each of the two sources and reports a key only when
 * their combined state changes. Sticks and triggers are stored in padAxisValues_, one entry per
 * pad-axis binding. Both paths end in publishAxes(), which recomputes each bound axis from this
 * held state and writes only those that changed. Pads are opened and closed as SDL announces them,
 * and one that was never opened adds nothing to the stick sums.
 */
#include "platform/desktop/device_input.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace tl {

namespace {

// Sticks rest a little off centre; a stick pushed to the edge may stop short of full scale.
// Values are rescaled so the dead zone reads 0 and the outer edge reads exactly 1, which the
// game's controls need to move at all (they truncate toward zero).
float shapeAxis(Sint16 raw, float deadZone) {
    // Dividing by 32767 lets the lowest raw value, -32768, fall slightly below -1; the min() below
    // caps it.
    float v = static_cast<float>(raw) / 32767.f;
    // With a dead zone of 0.2, v = 0.575 gives 0.375 / 0.75 = 0.5, and from 0.95 on the result is
    // 1. The sign is left out here and put back by copysign.
    float magnitude = (std::fabs(v) - deadZone) / (0.95f - deadZone);
    if (magnitude <= 0.f) return 0.f;
    return std::copysign(std::min(magnitude, 1.f), v);
}

bool isTrigger(SDL_GameControllerAxis axis) {
    return axis == SDL_CONTROLLER_AXIS_TRIGGERLEFT || axis == SDL_CONTROLLER_AXIS_TRIGGERRIGHT;
}

}  // namespace

// Character keys map to themselves, so 'w' gives 119. The cases below cover keys outside 32..126,
// and setKey() drops the -1 of the rest.
int engineKey(SDL_Keycode key) {
    // SDL's printable keys are their (lower-case) characters, as the engine's are.
    if (key >= 32 && key <= 126) return static_cast<int>(key);
    switch (key) {
        case SDLK_RETURN:
            return keys::kReturn;
        case SDLK_ESCAPE:
            return keys::kEscape;
        case SDLK_BACKSPACE:
            return 8;
        case SDLK_TAB:
            return 9;
        case SDLK_DELETE:
            return 127;
        case SDLK_UP:
            return keys::kUp;
        case SDLK_DOWN:
            return keys::kDown;
        case SDLK_RIGHT:
            return keys::kRight;
        case SDLK_LEFT:
            return keys::kLeft;
        default:
            return -1;
    }
}

// padAxisValues_ runs parallel to bindings_.padAxes and published_ to axisNames_, so none of these
// may be resized or reordered alone. Only name pointers are stored, so the strings must outlive
// this object.
DeviceInput::DeviceInput(const ControlBindings& bindings) : bindings_(bindings) {
    padAxisValues_.assign(bindings_.padAxes.size(), 0.f);
    auto addAxis = [&](const char* axis) {
        // Names are compared by their text, because several bindings may feed one axis and it must
        // be published once, as their sum.
        bool known = std::any_of(axisNames_.begin(), axisNames_.end(),
                                 [&](const char* n) { return std::strcmp(n, axis) == 0; });
        if (!known) axisNames_.push_back(axis);
    };
    for (const AxisKeyBinding& b : bindings_.keys) addAxis(b.axis);
    for (const PadAxisBinding& b : bindings_.padAxes) addAxis(b.axis);
    published_.assign(axisNames_.size(), 0.f);
}

// Must run while SDL's game controller subsystem is still up.
DeviceInput::~DeviceInput() {
    for (SDL_GameController* pad : pads_) SDL_GameControllerClose(pad);
}

void DeviceInput::declareAxes(Input& input) const {
    for (const char* name : axisNames_)
        if (input.axis(name) == 0.f) input.setAxis(name, 0.f);
}

void DeviceInput::handle(const SDL_Event& event, Input& input) {
    switch (event.type) {
        case SDL_KEYDOWN:
        case SDL_KEYUP:
            if (event.key.repeat) return;
            setKey(keyboardKeys_, engineKey(event.key.keysym.sym), event.type == SDL_KEYDOWN,
                   input);
            break;
        case SDL_CONTROLLERDEVICEADDED:
            // SDL gives a device index here but a joystick instance id on removal, which is why
            // openPad() and closePad() take different arguments.
            openPad(event.cdevice.which);
            break;
        case SDL_CONTROLLERDEVICEREMOVED:
            closePad(event.cdevice.which);
            publishAxes(input);
            break;
        case SDL_CONTROLLERAXISMOTION: {
            auto axis = static_cast<SDL_GameControllerAxis>(event.caxis.axis);
            std::span<const PadAxisBinding> bindings = bindings_.padAxes;
            for (std::size_t i = 0; i < bindings.size(); ++i) {
                if (bindings[i].padAxis != axis) continue;
                // The sum over every pad: two pads held the same way agree, opposite ways cancel.
                float sum = 0.f;
                // Reads the present position from each pad instead of the event's value, since the
                // event describes one pad only.
                for (SDL_GameController* pad : pads_)
                    sum += shapeAxis(SDL_GameControllerGetAxis(pad, axis),
                                     isTrigger(axis) ? 0.1f : 0.2f);
                // May lie outside -1..1, as two pads pushed fully give 2; publishAxes() clamps the
                // final sum.
                padAxisValues_[i] = sum * bindings[i].sign;
            }
            publishAxes(input);
            break;
        }
        case SDL_CONTROLLERBUTTONDOWN:
        case SDL_CONTROLLERBUTTONUP:
            // The loop goes on after a match, so one button can press several keys.
            for (const PadButtonBinding& b : bindings_.padButtons) {
                if (b.button == event.cbutton.button)
                    setKey(padKeys_, b.key, event.type == SDL_CONTROLLERBUTTONDOWN, input);
            }
            break;
        default:
            break;
    }
}

void DeviceInput::setKey(std::bitset<keys::kMaxKey>& source, int key, bool down, Input& input) {
    if (key < 0 || key >= keys::kMaxKey) return;
    auto k = static_cast<std::size_t>(key);
    // Has to be read before the write below, because `source` is one of these two bitsets. If the
    // keyboard holds a key and a pad presses it too, both states are true and no second press is
    // sent.
    bool wasDown = keyboardKeys_[k] || padKeys_[k];
    source[k] = down;
    bool isDown = keyboardKeys_[k] || padKeys_[k];
    if (isDown && !wasDown) input.pressKey(key);
    if (!isDown && wasDown) input.releaseKey(key);
    publishAxes(input);
}

void DeviceInput::publishAxes(Input& input) {
    for (std::size_t a = 0; a < axisNames_.size(); ++a) {
        const char* name = axisNames_[a];
        float value = 0.f;
        for (const AxisKeyBinding& b : bindings_.keys) {
            if (std::strcmp(b.axis, name) != 0) continue;
            auto held = [&](int key) {
                auto k = static_cast<std::size_t>(key);
                // The range test comes first, so k, which is huge for a key of -1, never indexes
                // the bitsets.
                return key >= 0 && key < keys::kMaxKey && (keyboardKeys_[k] || padKeys_[k]);
            };
            if (held(b.first.key)) value += b.first.value;
            if (held(b.second.key)) value += b.second.value;
        }
        std::span<const PadAxisBinding> pad = bindings_.padAxes;
        for (std::size_t i = 0; i < pad.size(); ++i)
            if (std::strcmp(pad[i].axis, name) == 0) value += padAxisValues_[i];
        // Clamped after adding everything: a key worth 1 plus a stick at 0.5 gives 1, while keys
        // worth 1 and -1 cancel to 0.
        value = std::clamp(value, -1.f, 1.f);
        // Only changes are written, so on-screen controls that publish the same axis keep
        // their value while the keyboard and pads rest.
        if (value == published_[a]) continue;
        // Remembered even if something else later sets the same axis, so the comparison is with
        // our own last value, not the one in `input`.
        published_[a] = value;
        input.setAxis(name, value);
    }
}

// Releases are sent before the bitsets are cleared, as they are the record of what is held. A key
// held by both sources is released once, and publishAxes() then returns the axes we had moved to
// 0.
void DeviceInput::releaseAll(Input& input) {
    for (std::size_t k = 0; k < keyboardKeys_.size(); ++k)
        if (keyboardKeys_[k] || padKeys_[k]) input.releaseKey(static_cast<int>(k));
    keyboardKeys_.reset();
    padKeys_.reset();
    std::fill(padAxisValues_.begin(), padAxisValues_.end(), 0.f);
    publishAxes(input);
}

void DeviceInput::openPad(int deviceIndex) {
    if (!SDL_IsGameController(deviceIndex)) return;
    if (SDL_GameController* pad = SDL_GameControllerOpen(deviceIndex)) pads_.push_back(pad);
}

void DeviceInput::closePad(SDL_JoystickID id) {
    for (auto it = pads_.begin(); it != pads_.end(); ++it) {
        if (SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(*it)) != id) continue;
        SDL_GameControllerClose(*it);
        // Erasing invalidates the iterator, so the loop must stop here.
        pads_.erase(it);
        break;
    }
    std::fill(padAxisValues_.begin(), padAxisValues_.end(), 0.f);
}

}  // namespace tl
