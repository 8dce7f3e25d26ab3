#pragma once
// Registers every game component type under the name scene files use.
namespace tl {
class ComponentRegistry;
}

namespace game {

void registerGameComponents(tl::ComponentRegistry& registry);

}  // namespace game
