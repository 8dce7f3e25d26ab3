/*
 * Parks an entering worker on the marker's own position and rotation, shows the button and then
 * switches the marker off. The walking and the freeze are changed on the worker itself, so they
 * outlast the marker; AxeDetection later enables the walking again.
 */
#include "tasks/CutTree.h"

#include <cassert>

#include "platform/anim/animator.h"
#include "platform/physics/collider.h"
#include "platform/physics/rigid_body.h"
#include "platform/scene/game_object.h"
#include "platform/scene/transform.h"
#include "platform/scene/type_builder.h"
#include "vehicles/HumanController.h"

namespace game {

void CutTree::describe(tl::ComponentType& type) {
    tl::TypeBuilder<CutTree>(type).field("CutTreeBtn", &CutTree::CutTreeBtn);
}

void CutTree::OnTriggerEntered(tl::Collider& other) {
    tl::GameObject& worker = other.gameObject();
    if (!worker.compareTag("HumanPlayer")) return;
    auto* walking = worker.getComponent<HumanController>();
    auto* body = worker.getComponent<tl::RigidBody>();
    auto* animator = worker.getComponent<tl::Animator>();
    assert(walking && body && animator && CutTreeBtn);

    CutTreeBtn->setActive(true);
    gameObject().shape.reset();
    // Walking moves the transform directly, so the body's freeze alone would not hold the worker
    // in place.
    walking->setEnabled(false);
    worker.transform().setPosition(transform().position());
    worker.transform().setRotation(transform().rotation());
    body->freezeAll();
    animator->setBool("Walk", false);
    animator->setBool("Stand", true);
    animator->setBool("AxeSwing", false);
    // Inactive from here on, so stepping in again does not park the worker a second time.
    gameObject().setActive(false);
}

}  // namespace game
