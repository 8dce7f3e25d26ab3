/*
 * Start launches a sequence that resets the time scale first, then waits and loads the gameplay
 * scene by name.
 */
#include "core/LoadingScene.h"

#include "platform/engine.h"
#include "platform/scene/scene_manager.h"
#include "platform/time/clock.h"

namespace game {

void LoadingScene::Start() {
    startSequence(LoadGame());
}

tl::Sequence LoadingScene::LoadGame() {
    tl::engine().clock().setTimeScale(1.0);
    co_await tl::seconds(3.0);
    tl::engine().scenes().loadScene("GamePlay");
}

}  // namespace game
