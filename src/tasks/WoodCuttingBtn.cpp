#include "tasks/WoodCuttingBtn.h"

#include <cassert>

#include "platform/anim/animator.h"
#include "platform/packages/vehicle_controller.h"
#include "platform/physics/rigid_body.h"
#include "platform/scene/game_object.h"
#include "platform/scene/type_builder.h"

namespace game {

namespace {
constexpr double kCutSeconds = 3.0;

tl::Animator& cuttingOf(tl::GameObject& machine) {
    auto* animator = machine.getComponent<tl::Animator>();
    assert(animator && "the machine carries the cutting animation");
    return *animator;
}
}  // namespace

void WoodCuttingBtn::describe(tl::ComponentType& type) {
    using W = WoodCuttingBtn;
    tl::TypeBuilder<W>(type)
        .field("SceneCamera", &W::SceneCamera)
        .field("PivraLifter", &W::PivraLifter)
        .field("WoodCutter", &W::WoodCutter)
        .field("Wood", &W::Wood)
        .field("WoodenBlocks", &W::WoodenBlocks)
        .field("ForkLifter", &W::ForkLifter)
        .operation("OnClickBtn", &W::OnClickBtn);
}

void WoodCuttingBtn::OnClickBtn() {
    assert(WoodCutter);
    cuttingOf(*WoodCutter).setEnabled(true);
    startSequence(StartAnimation());
}

tl::Sequence WoodCuttingBtn::StartAnimation() {
    co_await tl::seconds(kCutSeconds);
    assert(SceneCamera && PivraLifter && Wood && WoodenBlocks && ForkLifter);
    Wood->setActive(false);
    WoodenBlocks->setActive(true);
    ForkLifter->setActive(true);
    auto* driving = ForkLifter->getComponent<tl::VehicleController>();
    auto* body = ForkLifter->getComponent<tl::RigidBody>();
    assert(driving && body);
    driving->canControl = true;
    body->clearConstraints();
    cuttingOf(*WoodCutter).setEnabled(false);
    // Deactivating the button stops every sequence it runs (a second press's too); this one
    // goes on to its end, as a sequence that stops its own owner ends at its next wait.
    gameObject().setActive(false);
    SceneCamera->setActive(false);
    PivraLifter->setActive(true);
}

}  // namespace game
