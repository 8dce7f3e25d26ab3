/*
 * A press gives the worker back the HumanController that the pick-up marker (PickRodBtn) disabled,
 * hides the button and moves the hammer into the hand over 0.7 seconds.
 */
#include "tasks/PickHammer.h"

#include <cassert>

#include "platform/scene/game_object.h"
#include "platform/scene/transform.h"
#include "platform/scene/type_builder.h"
#include "platform/tween/tween_system.h"
#include "vehicles/HumanController.h"

namespace game {

namespace {
constexpr double kToHandSeconds = 0.7;
// This pose is local to ParentHand, so the hammer follows the hand wherever the worker walks
// during and after the glide.
constexpr tl::Vec3 kHammerInHand{0.084f, 0.088f, 0.4f};
constexpr tl::Vec3 kHammerInHandRotation{-170.1662f, 71.48799f, -79.983f};
}  // namespace

void PickHammer::describe(tl::ComponentType& type) {
    tl::TypeBuilder<PickHammer>(type)
        .field("HumanPlayer", &PickHammer::HumanPlayer)
        .field("Hammer", &PickHammer::Hammer)
        .field("ParentHand", &PickHammer::ParentHand)
        .operation("onClickAxeBtn", &PickHammer::onClickAxeBtn);
}

void PickHammer::onClickAxeBtn() {
    assert(HumanPlayer && Hammer && ParentHand);
    auto* walking = HumanPlayer->getComponent<HumanController>();
    assert(walking);

    walking->setEnabled(true);
    // The button is already hidden when the tweens below are created with it as their owner. The
    // glide relies on tweens running on in that state, which a sequence on this component would
    // not do.
    gameObject().setActive(false);
    // Started before the re-parenting, they take their start values as they first advance,
    // so they run in the hand's space.
    tl::Transform& hammer = Hammer->transform();
    tl::tweenLocalMove(*this, hammer, kHammerInHand, kToHandSeconds);
    tl::tweenLocalRotate(*this, hammer, kHammerInHandRotation, kToHandSeconds);
    hammer.setParent(&ParentHand->transform(), true);
}

}  // namespace game
