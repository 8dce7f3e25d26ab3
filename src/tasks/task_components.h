#pragma once
// Registers the level task components under the names scene files use.
namespace tl {
class ComponentRegistry;
}

namespace game {

void registerTaskComponents(tl::ComponentRegistry& registry);

}  // namespace game
