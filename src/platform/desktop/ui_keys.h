#pragma once
// Keys on on-screen controls the game's table names by their object: a key pair holds a
// slider at one end while held and puts it back to the middle of its range on release; a
// key clicks a button. For controls that have no axis, such as sliders a component reads.
#include <cstdint>
#include <vector>

#include "platform/desktop/control_bindings.h"

namespace tl {

class Input;
class UiEvents;
class World;

class UiKeys {
public:
    explicit UiKeys(const ControlBindings& bindings);

    // After a frame: the bound keys as that frame saw them act on the active UI objects of
    // those names, for the next frame (a frame after the keys' axes). The UI is searched
    // only while a bound key is held or has just changed.
    void apply(const World& world, const Input& input, UiEvents& events);

private:
    // Per slider binding: +1 while held at its maximum, -1 at its minimum, 0 let go.
    std::vector<std::int8_t> sliderEnd_;
    std::vector<bool> buttonHeld_;
    ControlBindings bindings_;
};

}  // namespace tl
