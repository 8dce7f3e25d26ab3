#pragma once
// Registers the game-flow and progress components under the names scene files use.
namespace tl {
class ComponentRegistry;
}

namespace game {

void registerCoreComponents(tl::ComponentRegistry& registry);

}  // namespace game
