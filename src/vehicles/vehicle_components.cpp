#include "vehicles/vehicle_components.h"

#include "platform/scene/component_registry.h"
#include "vehicles/FollowCamera.h"
#include "vehicles/FollowCameraScript.h"

namespace game {

void registerVehicleComponents(tl::ComponentRegistry& registry) {
    registry.add<FollowCameraScript>();
    registry.add<FollowCamera>();
}

}  // namespace game
