/*
 * Start launches a two-second wait that ends in GameManager::LevelComplete; Instance is read after
 * the wait, so a controller gone by then is skipped.
 */
#include "core/Level07Complete.h"

#include "core/GameManager.h"
#include "platform/app/log.h"
#include "platform/engine.h"

namespace game {

void Level07Complete::Start() {
    tl::engine().log().write("Level Complete");
    startSequence(CompleteLater());
}

tl::Sequence Level07Complete::CompleteLater() {
    co_await tl::seconds(2.0);
    if (GameManager::Instance) GameManager::Instance->LevelComplete();
}

}  // namespace game
