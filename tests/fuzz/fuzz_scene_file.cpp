// Scene files: any text either builds a scene or gives a FILE:LINE message, and a failed
// build leaves nothing behind in the world.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

#include "app/game_start.h"
#include "platform/engine.h"
#include "platform/scene/scene.h"
#include "platform/scene/scene_file.h"
#include "platform/scene/scene_manager.h"
#include "platform/scene/world.h"

namespace {

// Built on the first call and shared by every later input, so components are registered once per
// process. It is never deleted, so no engine destructor runs at exit.
tl::Engine& engine() {
    static tl::Engine* instance = [] {
        tl::EngineOptions options;
        options.inMemoryStore = true;
        options.echoLog = false;
        auto* e = new tl::Engine(options);
        app::registerGameComponents(e->registry());
        return e;
    }();
    return *instance;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    tl::Engine& e = engine();
    const std::string text(reinterpret_cast<const char*>(data), size);
    tl::World& world = e.world();
    auto scene = std::make_unique<tl::Scene>("Fuzz", -1, "fuzz.yaml");
    world.beginLoad();
    if (auto error = tl::buildSceneText(text, "fuzz.yaml", *scene, world, e.registry(),
                                        e.scenes().scenesDir())) {
        // Each beginLoad is closed by abortLoad or endLoad, here before the message is checked.
        world.abortLoad();
        if (error->message.empty()) __builtin_trap();
        return 0;
    }
    world.endLoad();
    // The world outlives this input, so the scene's objects must go, and the pending destroys be
    // flushed, while the Scene itself still exists; otherwise they would carry over into the next
    // input.
    world.destroyScene(*scene);
    world.flushDestroys();
    return 0;
}
