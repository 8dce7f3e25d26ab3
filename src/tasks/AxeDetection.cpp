/*
 * An entering "Axe" collider plays the chop sound and starts a sequence that switches the hit
 * volume off, waits, and then frees the tree's body and gives the worker back its walking.
 * RigidTree and HumanPlayer must be set and carry the components looked up after the wait; the two
 * sounds may be null.
 */
#include "tasks/AxeDetection.h"

#include <cassert>

#include "platform/anim/animator.h"
#include "platform/audio/audio.h"
#include "platform/physics/collider.h"
#include "platform/physics/rigid_body.h"
#include "platform/scene/game_object.h"
#include "platform/scene/type_builder.h"
#include "vehicles/HumanController.h"

namespace game {

void AxeDetection::describe(tl::ComponentType& type) {
    tl::TypeBuilder<AxeDetection>(type)
        .field("RigidTree", &AxeDetection::RigidTree)
        .field("HumanPlayer", &AxeDetection::HumanPlayer)
        .field("chopSound", &AxeDetection::chopSound)
        .field("fallSound", &AxeDetection::fallSound);
}

void AxeDetection::OnTriggerEntered(tl::Collider& other) {
    if (!other.gameObject().compareTag("Axe")) return;
    if (chopSound) chopSound->play();
    startSequence(WaittoCutTree());
}

tl::Sequence AxeDetection::WaittoCutTree() {
    assert(RigidTree && HumanPlayer);
    auto* volume = gameObject().getComponent<tl::BoxCollider>();
    assert(volume);
    volume->setEnabled(false);  // one hit per tree
    co_await tl::seconds(5.0);

    auto* tree = RigidTree->getComponent<tl::RigidBody>();
    auto* walking = HumanPlayer->getComponent<HumanController>();
    auto* animator = HumanPlayer->getComponent<tl::Animator>();
    assert(tree && walking && animator);
    // Only the tree is freed: the worker keeps the freeze the tree marker put on it, and
    // walks anyway, since walking moves its transform.
    tree->clearConstraints();
    if (fallSound) fallSound->play();
    // Undoes the disabling done by CutTree when the worker stepped onto the marker.
    walking->setEnabled(true);
    // The same three flags as in CutTree, leaving Stand as the one set; clearing AxeSwing ends the
    // swing pose now that the tree is released.
    animator->setBool("Walk", false);
    animator->setBool("Stand", true);
    animator->setBool("AxeSwing", false);
}

}  // namespace game
