/*
 * A press clears the worker's "Walk" and "Stand" states, sets "AxeSwing" and hides the button.
 */
#include "tasks/SwingAxe.h"

#include <cassert>

#include "platform/anim/animator.h"
#include "platform/scene/game_object.h"
#include "platform/scene/type_builder.h"

namespace game {

void SwingAxe::describe(tl::ComponentType& type) {
    tl::TypeBuilder<SwingAxe>(type)
        .field("HumanPlayer", &SwingAxe::HumanPlayer)
        .operation("OnAxeSwing", &SwingAxe::OnAxeSwing);
}

void SwingAxe::OnAxeSwing() {
    assert(HumanPlayer);
    auto* animator = HumanPlayer->getComponent<tl::Animator>();
    assert(animator);
    // Both other states are cleared first, so "AxeSwing" is the one left set of the three.
    animator->setBool("Walk", false);
    animator->setBool("Stand", false);
    animator->setBool("AxeSwing", true);
    gameObject().setActive(false);
}

}  // namespace game
