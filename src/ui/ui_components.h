#pragma once
// Registers the game's own UI components under the names scene files use.
namespace tl {
class ComponentRegistry;
}

namespace game {

void registerUiComponents(tl::ComponentRegistry& registry);

}  // namespace game
