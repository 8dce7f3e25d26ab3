/*
 * Hands each vehicle, walking and boarding component type to the registry in one function. Every
 * add call passes only the type, so what the registry learns about a component has to come from
 * the class itself, such as its static kTypeName and describe.
 */
#include "vehicles/vehicle_components.h"

#include "platform/scene/component_registry.h"
#include "vehicles/CarControls.h"
#include "vehicles/CompactExcavatorControl.h"
#include "vehicles/ConnectDEtect.h"
#include "vehicles/Connectable.h"
#include "vehicles/CraneControll.h"
#include "vehicles/CranePosition.h"
#include "vehicles/DetectTouch.h"
#include "vehicles/EnterVehicleEvent.h"
#include "vehicles/ExcavatorControl.h"
#include "vehicles/ExcavatorCutterControl.h"
#include "vehicles/ExcavatorHand.h"
#include "vehicles/HumanController.h"
#include "vehicles/MachineSound.h"
#include "vehicles/PalletJack.h"
#include "vehicles/PlayerDetection.h"
#include "vehicles/TreeExcavatorController.h"
#include "vehicles/WoodCutter.h"
#include "vehicles/hController.h"
#include "vehicles/touchScript.h"

namespace game {

// A new component needs both its include above and an add line here. Plain helpers such as
// WorkerMotion are not components and do not belong in the list.
void registerVehicleComponents(tl::ComponentRegistry& registry) {
    // Machine controls.
    registry.add<ExcavatorControl>();
    registry.add<CompactExcavatorControl>();
    registry.add<ExcavatorCutterControl>();
    registry.add<TreeExcavatorController>();
    registry.add<ExcavatorHand>();
    registry.add<CraneControll>();
    registry.add<Connectable>();
    registry.add<ConnectDEtect>();
    registry.add<CranePosition>();
    registry.add<PalletJack>();
    registry.add<WoodCutter>();
    registry.add<MachineSound>();

    // Driving, walking and boarding.
    registry.add<CarControls>();
    registry.add<HumanController>();
    registry.add<DetectTouch>();
    // Listed beside DetectTouch because each concrete detector has its own kTypeName; their base
    // TapDetector has none and is not added.
    registry.add<touchScript>();
    registry.add<hController>();
    registry.add<EnterVehicleEvent>();
    registry.add<PlayerDetection>();
}

}  // namespace game
