#include "ui/ui_components.h"

#include "platform/scene/component_registry.h"

namespace game {

// None yet: each component of this folder is added here as it is written.
void registerUiComponents(tl::ComponentRegistry&) {}

}  // namespace game
