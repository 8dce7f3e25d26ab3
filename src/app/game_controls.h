#pragma once
// The game's desktop controls: keys and game-pad controls on the axes its machines read,
// with the plain names the help line shows.
#include "platform/desktop/control_bindings.h"

namespace app {

const tl::ControlBindings& gameControls();

}  // namespace app
