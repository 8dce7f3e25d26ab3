#pragma once
// Steps for work on foot at marked places: walking the worker onto a marker until the
// marker answers (its button shows), and waiting for a felled tree to come down.
#include <string>

#include "bot/plan.h"

namespace bot {

// Walks the worker towards the marker's centre until the object at `shows` (the button the
// marker brings up) is active. The marker stops the worker somewhere inside its volume, so
// the step goes by the button and not by the distance. While the worker cannot walk (its
// controls are off until a tree is down) the step keeps the stick held and waits.
Step walkOnto(std::string worker, std::string marker, std::string shows, double timeout);

// Done when the tree's up axis leans more than `degrees` from the vertical.
Step waitUntilFallen(std::string tree, float degrees, double timeout);

}  // namespace bot
