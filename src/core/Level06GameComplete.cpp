#include "core/Level06GameComplete.h"

#include <string>

#include "core/GameManager.h"
#include "platform/app/log.h"
#include "platform/app/statics.h"
#include "platform/engine.h"
#include "platform/physics/collider.h"
#include "platform/scene/game_object.h"

namespace game {

std::int32_t Level06GameComplete::CountBlock = 0;

namespace {
const tl::StaticReset resetCount([] { Level06GameComplete::CountBlock = 0; });
}

void Level06GameComplete::Awake() {
    // Each play of the level builds its blocks afresh; counting from 0 again lets a replay in
    // the same run complete too (the count would otherwise stay past 4 for good).
    CountBlock = 0;
}

void Level06GameComplete::OnTriggerEntered(tl::Collider& other) {
    if (!other.gameObject().compareTag("Hand")) return;
    ++CountBlock;
    tl::engine().log().write(std::to_string(CountBlock));
    if (CountBlock == 4) startSequence(CompleteLater());
}

tl::Sequence Level06GameComplete::CompleteLater() {
    co_await tl::seconds(1.5);
    if (GameManager::Instance) GameManager::Instance->LevelComplete();
}

}  // namespace game
