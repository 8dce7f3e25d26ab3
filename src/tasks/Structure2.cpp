/*
 * An arriving piece is hidden and the place's own Duplicate is shown instead, then the hand is
 * freed and the shared count goes up. EnterStructure::Awake zeroes that count at level start.
 */
#include "tasks/Structure2.h"

#include <cassert>
#include <string>

#include "core/GameManager.h"
#include "platform/app/log.h"
#include "platform/app/statics.h"
#include "platform/engine.h"
#include "platform/physics/collider.h"
#include "platform/scene/game_object.h"
#include "platform/scene/type_builder.h"
#include "tasks/PickTrunFork.h"

namespace game {

std::int32_t Structure2::CountComplete = 0;

namespace {
const tl::StaticReset resetCount([] { Structure2::CountComplete = 0; });

constexpr int kPieces = 4;
}  // namespace

void Structure2::describe(tl::ComponentType& type) {
    tl::TypeBuilder<Structure2>(type).field("Duplicate", &Structure2::Duplicate);
}

void Structure2::OnTriggerEntered(tl::Collider& other) {
    tl::GameObject& piece = other.gameObject();
    if (!piece.compareTag("WoodBlocks") && !piece.compareTag("SideWall")) return;
    assert(Duplicate);
    Duplicate->setActive(true);
    piece.setActive(false);
    PickTrunFork::isFree = false;
    ++CountComplete;
    tl::engine().log().write(std::to_string(CountComplete));
    // The place that receives the fourth piece returns early and stays active, because Objectoff
    // runs on it and hiding it would stop the wait. Places filled at counts 1 to 3 hide themselves
    // below.
    if (CountComplete == kPieces) {
        startSequence(Objectoff());
        return;
    }
    gameObject().setActive(false);
}

tl::Sequence Structure2::Objectoff() {
    co_await tl::seconds(0.5);
    if (GameManager::Instance) GameManager::Instance->LevelComplete();
}

}  // namespace game
