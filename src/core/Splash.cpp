/*
 * Start launches a sequence that waits 5 seconds and then loads the scene by name.
 */
#include "core/Splash.h"

#include "platform/engine.h"
#include "platform/scene/scene_manager.h"

namespace game {

void Splash::Start() {
    startSequence(LoadSample());
}

tl::Sequence Splash::LoadSample() {
    co_await tl::seconds(5.0);
    tl::engine().scenes().loadScene("SampleScene");
}

}  // namespace game
