#include "tasks/HammerBtn.h"

#include <cassert>

#include "platform/anim/animator.h"
#include "platform/physics/collider.h"
#include "platform/physics/rigid_body.h"
#include "platform/scene/game_object.h"
#include "platform/scene/transform.h"
#include "platform/scene/type_builder.h"
#include "tasks/HammerStrike.h"
#include "vehicles/HumanController.h"

namespace game {

void HammerBtn::describe(tl::ComponentType& type) {
    tl::TypeBuilder<HammerBtn>(type).field("HammerButton", &HammerBtn::HammerButton);
}

void HammerBtn::Awake() {
    // The strikes start from 0 in each play of the level. The spots are where that is known:
    // they are built with the level and active from its start, while a strike button may
    // first come to life half-way through (after the fourth strike, at the next spot).
    HammerStrike::StrikeCount = 0;
}

void HammerBtn::OnTriggerEntered(tl::Collider& other) {
    tl::GameObject& worker = other.gameObject();
    if (!worker.compareTag("HumanPlayer")) return;
    auto* walking = worker.getComponent<HumanController>();
    auto* body = worker.getComponent<tl::RigidBody>();
    auto* animator = worker.getComponent<tl::Animator>();
    assert(walking && body && animator && HammerButton);

    gameObject().shape.reset();
    HammerButton->setActive(true);
    body->freezeAll();
    animator->setBool("Walk", false);
    animator->setBool("Stand", true);
    walking->setEnabled(false);
    worker.transform().setPosition(transform().position());
    worker.transform().setRotation(transform().rotation());
    gameObject().setActive(false);
}

}  // namespace game
