/*
 * One button operation hides the worker and then tells GameManager that the level is complete.
 */
#include "vehicles/EnterVehicleEvent.h"

#include "core/GameManager.h"
#include "platform/scene/game_object.h"
#include "platform/scene/type_builder.h"

namespace game {

void EnterVehicleEvent::describe(tl::ComponentType& type) {
    tl::TypeBuilder<EnterVehicleEvent>(type)
        .field("HumanPlayer", &EnterVehicleEvent::HumanPlayer)
        .operation("EnterVehicleClick", &EnterVehicleEvent::EnterVehicleClick);
}

void EnterVehicleEvent::EnterVehicleClick() {
    if (HumanPlayer) HumanPlayer->setActive(false);
    // This does not depend on HumanPlayer, so a scene without one still completes the level;
    // without a GameManager the press only hides the worker.
    if (GameManager::Instance) GameManager::Instance->LevelComplete();
}

}  // namespace game
