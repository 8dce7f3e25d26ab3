#include "app/game_controls.h"

#include "platform/input/input.h"

namespace app {

namespace {

using tl::AxisKeyBinding;
using tl::PadAxisBinding;
using tl::PadButtonBinding;
namespace keys = tl::keys;

constexpr float kUp = 1.f;
constexpr float kDown = -1.f;

// The driving bridge's three axes are named by each scene; these cover "Vertical" (gas and
// brake, walking), "Horizontal" (steering) and "Handbrake", the names the scenes give them.
// The machines' own axes carry the names their controls read.
constexpr const char* kEvery = "";
constexpr const char* kExcavator = "Excavator";
constexpr const char* kTreeCutter = "Tree cutter";
constexpr const char* kForklift = "Forklift";
constexpr const char* kTowerCrane = "Tower crane";
constexpr const char* kWoodCutter = "Wood cutter";

constexpr AxisKeyBinding kKeys[] = {
    {"Walk / drive", "Vertical", {'w', kUp}, {'s', kDown}, kEvery},
    {"Walk / drive", "Vertical", {keys::kUp, kUp}, {keys::kDown, kDown}, kEvery},
    {"Steer", "Horizontal", {'a', kDown}, {'d', kUp}, kEvery},
    {"Steer", "Horizontal", {keys::kLeft, kDown}, {keys::kRight, kUp}, kEvery},
    {"Handbrake", "Handbrake", {keys::kSpace, kUp}, {}, kEvery},
    // Excavators: body, boom, fore-arm, bucket; the tree cutter's body and main arm share
    // the same keys.
    {"Slew left / right", "ExcvatorBody", {'q', kDown}, {'e', kUp}, kExcavator},
    {"Boom up / down", "ExcvatorArm", {'r', kUp}, {'f', kDown}, kExcavator},
    {"Arm out / in", "ExcvatorForeArm", {'t', kUp}, {'g', kDown}, kExcavator},
    {"Bucket open / curl", "ExcvatorHand", {'y', kUp}, {'h', kDown}, kExcavator},
    {"Slew left / right", "BodyRotate", {'q', kDown}, {'e', kUp}, kTreeCutter},
    {"Main arm up / down", "MoveMainArm", {'r', kUp}, {'f', kDown}, kTreeCutter},
    // Forklift carriage.
    {"Forks up / down", "PalletHand", {'r', kUp}, {'f', kDown}, kForklift},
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
    {SDL_CONTROLLER_BUTTON_X, 'x'},  // release the crane's load
    {SDL_CONTROLLER_BUTTON_B, 'c'},  // the wood cutter's cut
    {SDL_CONTROLLER_BUTTON_RIGHTSHOULDER, 't'},
    {SDL_CONTROLLER_BUTTON_LEFTSHOULDER, 'g'},
    {SDL_CONTROLLER_BUTTON_DPAD_UP, keys::kUp},
    {SDL_CONTROLLER_BUTTON_DPAD_DOWN, keys::kDown},
    {SDL_CONTROLLER_BUTTON_DPAD_LEFT, keys::kLeft},
    {SDL_CONTROLLER_BUTTON_DPAD_RIGHT, keys::kRight},
    // The phone's back key: pause and resume, back a screen, the exit ad.
    {SDL_CONTROLLER_BUTTON_BACK, keys::kEscape},
};

// The crane panel's sliders (scenes/prefabs/panels/CraneControls.yaml) have no axis: their
// keys hold them at an end. The slew slider's maximum turns the jib left.
constexpr tl::SliderKeyBinding kSliderKeys[] = {
    {"Slew left / right", "SlewSlider", {'q', kUp}, {'e', kDown}, kTowerCrane},
    {"Trolley in / out", "TrolleySlider", {'r', kDown}, {'f', kUp}, kTowerCrane},
};

constexpr tl::ButtonKeyBinding kButtonKeys[] = {
    {"Release load", "Release", 'x', kTowerCrane},
    {"Cut", "Cut", 'c', kWoodCutter},
};

constexpr tl::ControlBindings kBindings{
    kKeys,       kPadAxes,   kPadButtons, "Sit: P   Pause: Esc   Time scale: 7 / 8 / 9 / 0",
    kSliderKeys, kButtonKeys};

}  // namespace

const tl::ControlBindings& gameControls() {
    return kBindings;
}

}  // namespace app
