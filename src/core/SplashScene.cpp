/*
 * Leaves the wait to a sequence, so Start itself does not block until the menu loads.
 */
#include "core/SplashScene.h"

#include "platform/engine.h"
#include "platform/scene/scene_manager.h"

namespace game {

void SplashScene::Start() {
    startSequence(LoadMenu());
}

tl::Sequence SplashScene::LoadMenu() {
    co_await tl::seconds(5.0);
    tl::engine().scenes().loadScene("MainMenu");
}

}  // namespace game
