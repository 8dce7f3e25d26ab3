#pragma once
// Registers the vehicle, character and camera components under the names scene files use.
namespace tl {
class ComponentRegistry;
}

namespace game {

void registerVehicleComponents(tl::ComponentRegistry& registry);

}  // namespace game
