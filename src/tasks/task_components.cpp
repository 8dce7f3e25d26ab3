#include "tasks/task_components.h"

#include "platform/scene/component_registry.h"
#include "tasks/AxeBtnClick.h"
#include "tasks/AxeCutTreeScript.h"
#include "tasks/AxeDetection.h"
#include "tasks/CutTree.h"
#include "tasks/DetectionTrees.h"
#include "tasks/EnterStructure.h"
#include "tasks/HammerBtn.h"
#include "tasks/HammerStrike.h"
#include "tasks/PickFlooe.h"
#include "tasks/PickHammer.h"
#include "tasks/PickROds.h"
#include "tasks/PickRodBtn.h"
#include "tasks/PickTrunFork.h"
#include "tasks/SideWall.h"
#include "tasks/Structure2.h"
#include "tasks/SwingAxe.h"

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

    // House building: hammering on foot, assembling with a machine.
    registry.add<PickHammer>();
    registry.add<HammerBtn>();
    registry.add<HammerStrike>();
    registry.add<PickROds>();
    registry.add<PickFlooe>();
    registry.add<SideWall>();
    registry.add<EnterStructure>();
    registry.add<Structure2>();

    // The machine's pick-up volume the assembling shares.
    registry.add<PickTrunFork>();
}

}  // namespace game
