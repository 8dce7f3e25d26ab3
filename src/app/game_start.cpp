/*
 * Brings an engine to its first scene. Both start functions go through prepareGame, which
 * registers the component types before it reads the build order; they then request a scene with
 * loadScene and carry the load out with applyPendingLoad, so the caller learns of a failure before
 * it runs a frame.
 */
#include "app/game_start.h"

#include <cstdio>

#include "core/core_components.h"
#include "platform/engine.h"
#include "platform/scene/component_registry.h"
#include "platform/scene/scene_manager.h"
#include "platform/store/settings_store.h"
#include "services/service_components.h"
#include "tasks/task_components.h"
#include "ui/ui_components.h"
#include "vehicles/vehicle_components.h"

namespace app {

void registerGameComponents(tl::ComponentRegistry& registry) {
    game::registerCoreComponents(registry);
    game::registerVehicleComponents(registry);
    game::registerTaskComponents(registry);
    game::registerUiComponents(registry);
    game::registerServiceComponents(registry);
}

void prepareGame(tl::Engine& engine) {
    registerGameComponents(engine.registry());
    engine.scenes().loadBuildOrder();
}

bool startFirstScene(tl::Engine& engine) {
    prepareGame(engine);
    tl::SceneManager& scenes = engine.scenes();
    if (scenes.buildOrder().empty()) {
        std::fprintf(stderr, "timberline: no usable build order in %s\n",
                     scenes.scenesDir().string().c_str());
        return false;
    }
    scenes.loadScene(0);
    // On failure lastError is dereferenced unchecked, so it has to hold a text whenever
    // applyPendingLoad returns false.
    if (!scenes.applyPendingLoad()) {
        std::fprintf(stderr, "timberline: %s\n", scenes.lastError()->c_str());
        return false;
    }
    return true;
}

bool startGameplay(tl::Engine& engine, int level) {
    prepareGame(engine);
    tl::SceneManager& scenes = engine.scenes();
    if (scenes.buildIndexOf("GamePlay") < 0) {
        std::fprintf(stderr, "timberline: no GamePlay scene in the build order of %s\n",
                     scenes.scenesDir().string().c_str());
        return false;
    }
    // Stored before the scene is loaded, so that the scene finds the new level already in place.
    // Zero or a negative level leaves the stored one alone.
    if (level > 0) {
        engine.store().setInt("level", level);
        engine.store().flush();
    }
    scenes.loadScene("GamePlay");
    if (!scenes.applyPendingLoad()) {
        std::fprintf(stderr, "timberline: %s\n", scenes.lastError()->c_str());
        return false;
    }
    return true;
}

}  // namespace app
