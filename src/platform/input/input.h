#pragma once
// The input model the game reads: named axes (-1..1), keys held and keys that went down
// this frame, and the primary pointer.
//
// Devices (keyboard, on-screen controls, game pads, a scenario) write into the pending
// state at any time; sampleFrame() at the start of a frame turns it into what the frame
// sees, so every component reads the same values for the whole frame.
#include <bitset>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/math/space.h"

namespace tl {

// Engine key numbers. Printable keys use their character codes ('0'..'9' are 48..57,
// letters their lower-case codes); others take numbers above 255.
namespace keys {
inline constexpr int kSpace = 32;
inline constexpr int kEscape = 27;
inline constexpr int kReturn = 13;
inline constexpr int kUp = 273;
inline constexpr int kDown = 274;
inline constexpr int kRight = 275;
inline constexpr int kLeft = 276;
inline constexpr int kMaxKey = 512;
}  // namespace keys

class Input {
public:
    // Frame view.
    float axis(std::string_view name) const;
    // The axis truncated toward zero: only a fully pressed control gives -1 or +1.
    int controlState(std::string_view name) const { return static_cast<int>(axis(name)); }
    bool keyHeld(int key) const { return valid(key) && held_[static_cast<std::size_t>(key)]; }
    bool keyWentDown(int key) const {
        return valid(key) && wentDown_[static_cast<std::size_t>(key)];
    }
    // Whether the game read this axis during the current frame (the desktop's help line shows
    // the keys of the controls in use).
    bool axisReadThisFrame(std::string_view name) const;
    bool pointerPressed() const { return pointerPressed_; }
    bool pointerHeld() const { return pointerHeld_; }
    // Whether this frame's press landed on a UI element (a button or a slider). The scene
    // sees such a press too, as it would a finger on the glass, but a tap meant for the
    // element is not a tap on the world behind it.
    bool pointerPressOnUi() const { return pointerPressOnUi_; }
    // Reference-screen point (1280x720, X right, Y down) of the last pointer press or move.
    Vec2 pointerPosition() const { return pointerPosition_; }

    // Device side: takes effect at the next sampleFrame().
    void setAxis(std::string_view name, float value);
    void pressKey(int key);
    void releaseKey(int key);
    void pressPointer(Vec2 screenPoint, bool onUi = false);
    void releasePointer();
    void movePointer(Vec2 screenPoint) { pendingPointerPosition_ = screenPoint; }
    void releaseAll();

    void sampleFrame();
    // A press on a UI element during this frame's UI pass also counts as a pointer press.
    void notePressThisFrame(Vec2 screenPoint) {
        pointerPressed_ = true;
        pointerPressOnUi_ = true;
        pointerPosition_ = screenPoint;
    }

private:
    static bool valid(int key) { return key >= 0 && key < keys::kMaxKey; }
    struct NameHash {
        using is_transparent = void;
        std::size_t operator()(std::string_view s) const {
            return std::hash<std::string_view>{}(s);
        }
    };
    using AxisMap = std::unordered_map<std::string, float, NameHash, std::equal_to<>>;

    AxisMap axes_, pendingAxes_;
    // Keys of axes_ read since the last sampleFrame(); map nodes never move, and the vector
    // keeps its capacity, so reading allocates nothing once warmed up.
    mutable std::vector<const std::string*> readThisFrame_;
    std::bitset<keys::kMaxKey> held_, wentDown_, pendingHeld_, pendingDown_;
    bool pointerPressed_ = false, pointerHeld_ = false, pointerPressOnUi_ = false;
    bool pendingPointerPress_ = false, pendingPointerHeld_ = false, pendingPressOnUi_ = false;
    Vec2 pointerPosition_{0.f}, pendingPointerPosition_{0.f};
};

}  // namespace tl
