/*
 * A press enables the loader's animator and starts a timed sequence: tip for 2 seconds, release
 * the trunks, wait 1.5 seconds, report the level complete. Completion therefore comes about 3.5
 * seconds after the press. The sequence runs on this button, which has to stay active until then,
 * because hiding it would stop the sequence.
 */
#include "tasks/OnClickLoaderTrailer.h"

#include <array>
#include <cassert>

#include "core/GameManager.h"
#include "platform/anim/animator.h"
#include "platform/physics/collider.h"
#include "platform/physics/rigid_body.h"
#include "platform/scene/game_object.h"
#include "platform/scene/transform.h"
#include "platform/scene/type_builder.h"

namespace game {

namespace {
constexpr double kTipSeconds = 2.0;
constexpr double kSettleSeconds = 1.5;
}  // namespace

void OnClickLoaderTrailer::describe(tl::ComponentType& type) {
    using O = OnClickLoaderTrailer;
    tl::TypeBuilder<O>(type)
        .field("Loader", &O::Loader)
        .field("g1", &O::g1)
        .field("g2", &O::g2)
        .field("g3", &O::g3)
        .field("g4", &O::g4)
        .operation("OnClickBtn", &O::OnClickBtn);
}

void OnClickLoaderTrailer::OnClickBtn() {
    assert(Loader);
    auto* tipping = Loader->getComponent<tl::Animator>();
    assert(tipping);
    tipping->setEnabled(true);
    startSequence(StartAnimation());
}

tl::Sequence OnClickLoaderTrailer::StartAnimation() {
    co_await tl::seconds(kTipSeconds);
    assert(g1 && g2 && g3 && g4);
    const std::array<tl::GameObject*, 4> load{g1, g2, g3, g4};
    // The trunks leave the loader's hierarchy first, so the tipping animation no longer moves them
    // once physics takes over. No wait separates the three passes.
    for (tl::GameObject* trunk : load) trunk->transform().setParent(nullptr, true);
    for (tl::GameObject* trunk : load) {
        auto* body = trunk->getComponent<tl::RigidBody>();
        assert(body);
        body->isKinematic = false;
    }
    // Colliders come on last, when all four bodies are already detached and dynamic, so no trunk
    // meets a neighbour that is still held.
    for (tl::GameObject* trunk : load) {
        auto* box = trunk->getComponent<tl::BoxCollider>();
        assert(box);
        box->setEnabled(true);
    }
    co_await tl::seconds(kSettleSeconds);
    if (GameManager::Instance) GameManager::Instance->LevelComplete();
}

}  // namespace game
