/*
 * When the worker steps in, walking is switched off, the animator goes to its standing state and
 * the pick-up button appears.
 */
#include "tasks/PickRodBtn.h"

#include <cassert>

#include "platform/anim/animator.h"
#include "platform/physics/collider.h"
#include "platform/scene/game_object.h"
#include "platform/scene/type_builder.h"
#include "vehicles/HumanController.h"

namespace game {

void PickRodBtn::describe(tl::ComponentType& type) {
    tl::TypeBuilder<PickRodBtn>(type).field("AxeBtn", &PickRodBtn::AxeBtn);
}

void PickRodBtn::OnTriggerEntered(tl::Collider& other) {
    tl::GameObject& worker = other.gameObject();
    if (!worker.compareTag("HumanPlayer")) return;
    auto* walking = worker.getComponent<HumanController>();
    auto* animator = worker.getComponent<tl::Animator>();
    assert(walking && animator && AxeBtn);

    gameObject().shape.reset();
    // The body is not frozen here as it is in HammerBtn, so PickHammer can release the worker by
    // enabling the controller alone.
    walking->setEnabled(false);
    animator->setBool("Stand", true);
    animator->setBool("Walk", false);
    AxeBtn->setActive(true);
    gameObject().setActive(false);
}

}  // namespace game
