/*
 * Handles a single trigger contact: it filters by tag, shows the button, then puts the worker's
 * animation into standing and disables its HumanController. Nothing in this class reverses those
 * changes.
 */
#include "vehicles/PlayerDetection.h"

#include "platform/anim/animator.h"
#include "platform/physics/collider.h"
#include "platform/scene/game_object.h"
#include "platform/scene/type_builder.h"
#include "vehicles/HumanController.h"

namespace game {

void PlayerDetection::describe(tl::ComponentType& type) {
    tl::TypeBuilder<PlayerDetection>(type).field("EnterV_Button", &PlayerDetection::EnterV_Button);
}

void PlayerDetection::OnTriggerEntered(tl::Collider& other) {
    tl::GameObject& worker = other.gameObject();
    if (!worker.compareTag("HumanPlayer")) return;
    if (EnterV_Button) EnterV_Button->setActive(true);
    // Animator and HumanController are each optional, so a worker lacking one still gets the rest.
    if (auto* animator = worker.getComponent<tl::Animator>()) {
        animator->setBool("Stand", true);
        animator->setBool("Walk", false);
    }
    if (auto* walking = worker.getComponent<HumanController>()) walking->setEnabled(false);
}

}  // namespace game
