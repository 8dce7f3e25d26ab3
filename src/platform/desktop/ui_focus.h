#pragma once
// The keyboard's and pad's place on the UI: a focus that moves between the buttons a press
// could reach now, in drawing order, and presses the one it is on. The front end draws it
// as a frame.
#include <optional>

#include "platform/math/reference_screen.h"

namespace tl {

class GameObject;
class UiEvents;
class World;

class UiFocus {
public:
    // To the next (`by` > 0) or previous button; from none, the first or the last.
    void step(const World& world, int by);
    // Clicks the focused button in the next frame; false when there is none.
    bool press(const World& world, UiEvents& events);
    // After every frame: keeps the focus on its button where it is now, or drops it when the
    // button is gone or takes no presses.
    void refresh(const World& world);
    void clear() { focused_ = nullptr; }
    // Where the focus is, on the reference screen.
    std::optional<UiRect> rect() const;

private:
    GameObject* focused_ = nullptr;  // only compared with live objects, never followed
    UiRect rect_;
};

}  // namespace tl
