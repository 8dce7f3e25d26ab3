#pragma once
// The mouse on the UI: a press on a button sends pointer down, its release pointer up and,
// when it ends on the button it began on, a click; a press on a slider drags its value; a
// press anywhere else reaches the scene's pointer (tap-to-walk). Presses on buttons reach
// the scene's pointer too (at the button's centre, as the UI events place them), and every
// press holds it until the release, which on-screen sticks follow.
#include "platform/math/space.h"

namespace tl {

class GameObject;
class Input;
class UiEvents;
class World;

class UiPointer {
public:
    // Points are in reference pixels (1280x720).
    void press(const World& world, UiEvents& events, Input& input, Vec2 point);
    void move(const World& world, Input& input, Vec2 point);
    void release(const World& world, UiEvents& events, Input& input, Vec2 point);
    // After every frame: drops a press whose element has gone and finds what lies under the
    // pointer now (the UI may have changed under a resting mouse).
    void refresh(const World& world);

    // For the pressed and highlighted looks. Only compared, never followed.
    const GameObject* pressed() const { return pressed_; }
    const GameObject* hovered() const { return hovered_; }

private:
    void dragSlider(Vec2 point);

    GameObject* pressed_ = nullptr;
    bool pressedSlider_ = false;
    bool sceneHeld_ = false;
    const GameObject* hovered_ = nullptr;
    Vec2 last_{-1.f};
};

}  // namespace tl
