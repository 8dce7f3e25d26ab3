/*
 * Passes the entry of a "HumanPlayer" collider on to GameManager::GameOver, or does nothing when
 * there is no session controller.
 */
#include "core/HumanDetecter.h"

#include "core/GameManager.h"
#include "platform/physics/collider.h"
#include "platform/scene/game_object.h"

namespace game {

void HumanDetecter::OnTriggerEntered(tl::Collider& other) {
    if (!other.gameObject().compareTag("HumanPlayer")) return;
    if (GameManager::Instance) GameManager::Instance->GameOver();
}

}  // namespace game
