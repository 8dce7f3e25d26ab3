/*
 * Adds 23 component types to the registry the caller passes in, grouped by the level job they
 * serve: felling, trunk loading, building, forklift work. Each task header included here is
 * matched by exactly one add, so a new task component needs both its include and its add. The
 * function keeps no state of its own.
 */
#include "tasks/task_components.h"

#include "platform/scene/component_registry.h"
#include "tasks/AxeBtnClick.h"
#include "tasks/AxeCutTreeScript.h"
#include "tasks/AxeDetection.h"
#include "tasks/CutTree.h"
#include "tasks/DetctionCube.h"
#include "tasks/DetectionTrees.h"
#include "tasks/DropTrunkWMachine.h"
#include "tasks/DroppointScript.h"
#include "tasks/EnterStructure.h"
#include "tasks/HammerBtn.h"
#include "tasks/HammerStrike.h"
#include "tasks/OnClickLoaderTrailer.h"
#include "tasks/PickFlooe.h"
#include "tasks/PickHammer.h"
#include "tasks/PickROds.h"
#include "tasks/PickRodBtn.h"
#include "tasks/PickTrunFork.h"
#include "tasks/SideWall.h"
#include "tasks/Structure2.h"
#include "tasks/SwingAxe.h"
#include "tasks/TrailerTruckDestination.h"
#include "tasks/TrunkDetected.h"
#include "tasks/WoodCuttingBtn.h"

namespace game {

void registerTaskComponents(tl::ComponentRegistry& registry) {
    // Tree felling, with the axe and with the tree-cutter.
    registry.add<PickRodBtn>();
    registry.add<AxeBtnClick>();
    registry.add<CutTree>();
    registry.add<SwingAxe>();
    registry.add<AxeDetection>();
    registry.add<AxeCutTreeScript>();
    registry.add<DetectionTrees>();

    // Trunk loading and delivery.
    registry.add<TrunkDetected>();
    registry.add<DroppointScript>();
    registry.add<OnClickLoaderTrailer>();
    registry.add<TrailerTruckDestination>();

    // House building: hammering on foot, assembling with a machine (with the pick-up volume
    // below).
    registry.add<PickHammer>();
    registry.add<HammerBtn>();
    registry.add<HammerStrike>();
    registry.add<PickROds>();
    registry.add<PickFlooe>();
    registry.add<SideWall>();
    registry.add<EnterStructure>();
    registry.add<Structure2>();

    // Forklift pick-up and wood cutting.
    registry.add<PickTrunFork>();
    registry.add<DropTrunkWMachine>();
    // Its place in this list does not tie it to the types around it: at run time it reaches the
    // forklift, the wood and the cutter through object fields bound in its describe, so those
    // references matter, not the neighbouring lines.
    registry.add<WoodCuttingBtn>();
    registry.add<DetctionCube>();
}

}  // namespace game
