#include "core/game_components.h"

#include "platform/scene/component_registry.h"

namespace game {

void registerGameComponents(tl::ComponentRegistry& registry) {
    // Each game folder adds its components here as they are built.
    (void)registry;
}

}  // namespace game
