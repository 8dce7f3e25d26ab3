/*
 * Adds the ten UI component types included here to the caller's registry, one add for each UI
 * component header.
 */
#include "ui/ui_components.h"

#include "platform/scene/component_registry.h"
#include "ui/AutoType.h"
#include "ui/AutoType2.h"
#include "ui/CreateGimozScript.h"
#include "ui/CutScenDialog.h"
#include "ui/CutSceneHandlerScript.h"
#include "ui/MissionUI.h"
#include "ui/MoveTextureUV.h"
#include "ui/NewBehaviourScript.h"
#include "ui/TimerScript.h"
#include "ui/WheelMover.h"

namespace game {

void registerUiComponents(tl::ComponentRegistry& registry) {
    registry.add<AutoType>();
    registry.add<AutoType2>();
    registry.add<CutScenDialog>();
    registry.add<CutSceneHandlerScript>();
    // MissionUI looks for its AutoType on its own object at Start, so it does not depend on
    // AutoType being listed first.
    registry.add<MissionUI>();
    registry.add<TimerScript>();
    registry.add<MoveTextureUV>();
    registry.add<WheelMover>();
    registry.add<CreateGimozScript>();
    registry.add<NewBehaviourScript>();
}

}  // namespace game
