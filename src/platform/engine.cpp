#include "platform/engine.h"

#include <cassert>

#include "platform/app/app_services.h"
#include "platform/app/log.h"
#include "platform/app/statics.h"
#include "platform/audio/audio.h"
#include "platform/input/input.h"
#include "platform/net/http_client.h"
#include "platform/packages/ads/ad_mediation_sdk.h"
#include "platform/packages/ads/splash_exit_sdk.h"
#include "platform/physics/physics_world.h"
#include "platform/scene/component_registry.h"
#include "platform/scene/scene_manager.h"
#include "platform/scene/world.h"
#include "platform/sequence/scheduler.h"
#include "platform/store/settings_store.h"
#include "platform/time/clock.h"
#include "platform/tween/tween_system.h"
#include "platform/ui/ui_events.h"

#ifndef TIMBERLINE_SCENES_DIR
#define TIMBERLINE_SCENES_DIR "scenes"
#endif

namespace tl {

namespace {
Engine* g_current = nullptr;
}

Engine::Engine(EngineOptions options) {
    assert(!g_current && "one engine at a time");
    g_current = this;
    ProgramStatics::resetAll();

    log_ = std::make_unique<Log>();
    log_->setEcho(options.echoLog);
    clock_ = std::make_unique<Clock>();
    input_ = std::make_unique<Input>();
    registry_ = std::make_unique<ComponentRegistry>();
    registerEngineComponents(*registry_);
    if (options.inMemoryStore) {
        store_ = SettingsStore::inMemory(*log_);
    } else {
        std::filesystem::path dir = options.dataDir.empty() ? defaultDataDir() : options.dataDir;
        store_ = SettingsStore::open(dir / kSettingsFileName, *log_);
    }
    app_ = std::make_unique<AppServices>(*log_);
    http_ = std::make_unique<HttpClient>(*log_);
    adMediation_ = std::make_unique<AdMediationSdk>(*app_, *log_);
    splashAds_ = std::make_unique<SplashExitSdk>(*app_, *log_);
    audio_ = std::make_unique<AudioSystem>();
    ui_ = std::make_unique<UiEvents>();
    sequences_ = std::make_unique<SequenceScheduler>(*clock_);
    tweens_ = std::make_unique<TweenSystem>();
    physicsWorld_ = std::make_unique<PhysicsWorld>(*log_);
    world_ = std::make_unique<World>(*sequences_, *tweens_);
    std::filesystem::path scenes = options.scenesDir.empty()
                                       ? std::filesystem::path(TIMBERLINE_SCENES_DIR)
                                       : options.scenesDir;
    scenes_ = std::make_unique<SceneManager>(*world_, *registry_, *log_, scenes);
}

Engine::~Engine() {
    // Objects go first: their components may still reach the engine's services.
    scenes_.reset();
    world_.reset();
    tweens_.reset();
    sequences_.reset();
    g_current = nullptr;
}

Engine& Engine::current() {
    assert(g_current && "no engine");
    return *g_current;
}

bool Engine::exists() {
    return g_current != nullptr;
}

std::uint64_t Engine::frameCount() const {
    return clock_->frame();
}

void Engine::runFrame(double unscaledSeconds) {
    clock_->beginFrame(unscaledSeconds);

    // 1. Input, then the presses on UI elements it carried.
    input_->sampleFrame();
    ui_->dispatch(*input_, *world_);

    // 2. Physics steps on scaled time.
    world_->runPendingStarts();
    physicsAccumulator_ += clock_->deltaTime();
    while (physicsAccumulator_ >= Clock::kFixedStep - 1e-9) {
        physicsAccumulator_ -= Clock::kFixedStep;
        clock_->setInFixedStep(true);
        world_->fixedUpdate();
        physicsWorld_->step(Clock::kFixedStep);
        clock_->setInFixedStep(false);
        world_->runPendingStarts();
    }
    if (physicsAccumulator_ < 0.0) physicsAccumulator_ = 0.0;

    // 3. Update.
    world_->runPendingStarts();
    world_->update();

    // 4. Ad events, then timed sequences and delayed calls.
    adMediation_->advance(clock_->unscaledTime());
    splashAds_->advance(clock_->unscaledTime());
    sequences_->resumeDue();

    // 5. Tweens.
    tweens_->advance(clock_->deltaTime());

    // 6. LateUpdate.
    world_->lateUpdate();

    // 7. GUI pass (drawing belongs to the front end, which runs after this).
    world_->gui();

    // 8. End of frame: destroys, then a requested scene load.
    world_->flushDestroys();
    scenes_->applyPendingLoad();
}

void Engine::shutdown() {
    store_->flush();
}

}  // namespace tl
