#include "platform/desktop/input_bindings.h"

#include "platform/input/input.h"

namespace tl {

namespace {

constexpr int kNone = -1;

// The driving bridge's three axes are named by each scene; these cover "Vertical" (gas and
// brake), "Horizontal" (steering) and "Handbrake", the names the scenes give them.
constexpr AxisKeyBinding kAxisKeys[] = {
    {"Vertical", 's', 'w'},
    {"Vertical", keys::kDown, keys::kUp},
    {"Horizontal", 'a', 'd'},
    {"Horizontal", keys::kLeft, keys::kRight},
    {"Handbrake", kNone, keys::kSpace},
    // Excavators: body, boom, fore-arm, bucket.
    {"ExcvatorBody", 'q', 'e'},
    {"ExcvatorArm", 'f', 'r'},
    {"ExcvatorForeArm", 'g', 't'},
    {"ExcvatorHand", 'h', 'y'},
    // Tree-cutter excavator: body and main arm, on the same keys.
    {"BodyRotate", 'q', 'e'},
    {"MoveMainArm", 'f', 'r'},
    // Forklift carriage.
    {"PalletHand", 'f', 'r'},
};

// SDL's stick Y grows downwards, hence the negative signs.
constexpr PadAxisBinding kPadAxes[] = {
    {"Vertical", SDL_CONTROLLER_AXIS_LEFTY, -1.f},
    {"Horizontal", SDL_CONTROLLER_AXIS_LEFTX, 1.f},
    {"ExcvatorBody", SDL_CONTROLLER_AXIS_RIGHTX, 1.f},
    {"BodyRotate", SDL_CONTROLLER_AXIS_RIGHTX, 1.f},
    {"ExcvatorArm", SDL_CONTROLLER_AXIS_RIGHTY, -1.f},
    {"MoveMainArm", SDL_CONTROLLER_AXIS_RIGHTY, -1.f},
    {"PalletHand", SDL_CONTROLLER_AXIS_RIGHTY, -1.f},
    {"ExcvatorHand", SDL_CONTROLLER_AXIS_TRIGGERRIGHT, 1.f},
    {"ExcvatorHand", SDL_CONTROLLER_AXIS_TRIGGERLEFT, -1.f},
};

constexpr PadButtonBinding kPadButtons[] = {
    {SDL_CONTROLLER_BUTTON_A, keys::kSpace},
    {SDL_CONTROLLER_BUTTON_Y, 'p'},
    {SDL_CONTROLLER_BUTTON_RIGHTSHOULDER, 't'},
    {SDL_CONTROLLER_BUTTON_LEFTSHOULDER, 'g'},
    {SDL_CONTROLLER_BUTTON_DPAD_UP, keys::kUp},
    {SDL_CONTROLLER_BUTTON_DPAD_DOWN, keys::kDown},
    {SDL_CONTROLLER_BUTTON_DPAD_LEFT, keys::kLeft},
    {SDL_CONTROLLER_BUTTON_DPAD_RIGHT, keys::kRight},
};

constexpr ControlHelp kHelp[] = {
    {{"Vertical", nullptr}, "W/S: forward, back"}, {{"Horizontal", nullptr}, "A/D: turn"},
    {{"Handbrake", nullptr}, "Space: handbrake"},  {{"ExcvatorBody", "BodyRotate"}, "Q/E: body"},
    {{"ExcvatorArm", nullptr}, "R/F: boom"},       {{"MoveMainArm", nullptr}, "R/F: main arm"},
    {{"PalletHand", nullptr}, "R/F: forks"},       {{"ExcvatorForeArm", nullptr}, "T/G: arm"},
    {{"ExcvatorHand", nullptr}, "Y/H: bucket"},
};

}  // namespace

std::span<const AxisKeyBinding> axisKeyBindings() {
    return kAxisKeys;
}
std::span<const PadAxisBinding> padAxisBindings() {
    return kPadAxes;
}
std::span<const PadButtonBinding> padButtonBindings() {
    return kPadButtons;
}
std::span<const ControlHelp> controlHelp() {
    return kHelp;
}
const char* alwaysHelp() {
    return "P: sit   7/8/9/0: time scale";
}

}  // namespace tl
