#include "tasks/task_components.h"

#include "platform/scene/component_registry.h"
#include "tasks/DetctionCube.h"
#include "tasks/DropTrunkWMachine.h"
#include "tasks/DroppointScript.h"
#include "tasks/OnClickLoaderTrailer.h"
#include "tasks/PickTrunFork.h"
#include "tasks/TrailerTruckDestination.h"
#include "tasks/TrunkDetected.h"
#include "tasks/WoodCuttingBtn.h"

namespace game {

void registerTaskComponents(tl::ComponentRegistry& registry) {
    // Trunk loading and delivery.
    registry.add<TrunkDetected>();
    registry.add<DroppointScript>();
    registry.add<OnClickLoaderTrailer>();
    registry.add<TrailerTruckDestination>();

    // Forklift pick-up and wood cutting.
    registry.add<PickTrunFork>();
    registry.add<DropTrunkWMachine>();
    registry.add<WoodCuttingBtn>();
    registry.add<DetctionCube>();
}

}  // namespace game
