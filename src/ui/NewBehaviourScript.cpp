/*
 * Calls GameOver when the entering collider's own object is tagged "HumanPlayer" or "Player";
 * without a GameManager instance, nothing happens.
 */
#include "ui/NewBehaviourScript.h"

#include "core/GameManager.h"
#include "platform/physics/collider.h"
#include "platform/scene/game_object.h"

namespace game {

void NewBehaviourScript::OnTriggerEntered(tl::Collider& other) {
    const tl::GameObject& o = other.gameObject();
    if (!o.compareTag("HumanPlayer") && !o.compareTag("Player")) return;
    if (GameManager::Instance) GameManager::Instance->GameOver();
}

}  // namespace game
