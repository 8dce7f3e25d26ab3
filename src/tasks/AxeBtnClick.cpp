#include "tasks/AxeBtnClick.h"

#include <cassert>

#include "platform/scene/game_object.h"
#include "platform/scene/transform.h"
#include "platform/scene/type_builder.h"
#include "platform/tween/tween_system.h"
#include "vehicles/HumanController.h"

namespace game {

namespace {
constexpr double kToHandSeconds = 0.7;
constexpr tl::Vec3 kAxeInHand{0.221f, -0.023f, 0.493f};
constexpr tl::Vec3 kAxeInHandRotation{-74.467f, 152.346f, 211.101f};
}  // namespace

void AxeBtnClick::describe(tl::ComponentType& type) {
    tl::TypeBuilder<AxeBtnClick>(type)
        .field("HumanPlayer", &AxeBtnClick::HumanPlayer)
        .field("Axe", &AxeBtnClick::Axe)
        .field("ParentHand", &AxeBtnClick::ParentHand)
        .field("cubes", &AxeBtnClick::cubes)
        .operation("onClickAxeBtn", &AxeBtnClick::onClickAxeBtn);
}

void AxeBtnClick::onClickAxeBtn() {
    assert(HumanPlayer && Axe && ParentHand && cubes);
    auto* walking = HumanPlayer->getComponent<HumanController>();
    assert(walking);

    cubes->setActive(true);
    walking->setEnabled(true);
    gameObject().setActive(false);
    // The tweens take their start values when they first advance, after the re-parenting
    // below, so they carry the axe from where it lay into the hand's space.
    tl::Transform& axe = Axe->transform();
    tl::tweenLocalMove(*this, axe, kAxeInHand, kToHandSeconds);
    tl::tweenLocalRotate(*this, axe, kAxeInHandRotation, kToHandSeconds);
    axe.setParent(&ParentHand->transform(), true);
}

}  // namespace game
