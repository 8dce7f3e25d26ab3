/*
 * Builds the engine's services in dependency order, drives them through one frame at a time and
 * tears them down. Each service is held by an owning pointer here and published through a raw
 * pointer in the base class, which is how components reach it. Within a frame the order of calls
 * is the contract: input is sampled before anything reads it, fixed physics steps come before
 * update, and destroys and scene loads wait until the end.
 */
#include "platform/engine.h"

#include <cassert>

#include "platform/app/app_services.h"
#include "platform/app/log.h"
#include "platform/app/statics.h"
#include "platform/audio/audio.h"
#include "platform/camera/camera_registry.h"
#include "platform/engine_components.h"
#include "platform/input/input.h"
#include "platform/net/http_client.h"
#include "platform/packages/ads/ad_mediation_sdk.h"
#include "platform/packages/ads/splash_exit_sdk.h"
#include "platform/packages/touch_control_registry.h"
#include "platform/packages/vehicle_controller.h"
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
// Fallback when the build defines no directory: a relative path, so it depends on the working
// directory. A non-empty scenesDir option overrides it.
#define TIMBERLINE_SCENES_DIR "scenes"
#endif

namespace tl {

Engine::Engine(EngineOptions options) {
    assert(!current_ && "one engine at a time");
    // Set before the services exist, so engine() already works while they are built, but a
    // service's pointer stays null until its own line below has run.
    current_ = this;
    ProgramStatics::resetAll();

    log_ = own(ownedLog_);
    log_->setEcho(options.echoLog);
    clock_ = own(ownedClock_);
    input_ = own(ownedInput_);
    registry_ = own(ownedRegistry_);
    registerEngineComponents(*registry_);
    if (options.inMemoryStore) {
        ownedStore_ = SettingsStore::inMemory(*log_);
    } else {
        std::filesystem::path dir = options.dataDir.empty() ? defaultDataDir() : options.dataDir;
        ownedStore_ = SettingsStore::open(dir / kSettingsFileName, *log_);
    }
    store_ = ownedStore_.get();
    app_ = own(ownedApp_, *log_);
    http_ = own(ownedHttp_, *log_);
    adMediation_ = own(ownedAdMediation_, *app_, *log_);
    splashAds_ = own(ownedSplashAds_, *app_, *log_);
    cameras_ = own(ownedCameras_);
    touchControls_ = own(ownedTouchControls_);
    vehicleSpawned_ = own(ownedVehicleSpawned_);
    audio_ = own(ownedAudio_);
    ui_ = own(ownedUi_);
    sequences_ = own(ownedSequences_, *clock_);
    tweens_ = own(ownedTweens_);
    physicsWorld_ = own(ownedPhysicsWorld_, *log_);
    // The world is handed the sequences and tweens, and the scene manager the world, so this order
    // cannot be swapped; the destructor undoes it in reverse.
    world_ = own(ownedWorld_, *sequences_, *tweens_, *tweens_);
    std::filesystem::path scenes = options.scenesDir.empty()
                                       ? std::filesystem::path(TIMBERLINE_SCENES_DIR)
                                       : options.scenesDir;
    scenes_ = own(ownedScenes_, *world_, *registry_, *log_, scenes);
}

Engine::~Engine() {
    // Objects go first: their components may still reach the engine's services.
    ownedScenes_.reset();
    scenes_ = nullptr;
    ownedWorld_.reset();
    world_ = nullptr;
    ownedTweens_.reset();
    tweens_ = nullptr;
    ownedSequences_.reset();
    sequences_ = nullptr;
    // Cleared only after the world is gone, so components being destroyed can still call engine().
    // The remaining services are then destroyed in reverse order of declaration, the physics world
    // first and the log last.
    current_ = nullptr;
}

Engine& Engine::current() {
    // The downcast holds because Engine's constructor is what sets current_.
    return static_cast<Engine&>(EngineServices::current());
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
    // Time left over carries to the next frame: with 2.5 steps accumulated, two run and half a
    // step stays. The small tolerance lets a sum that rounding left just short of a full step
    // count as one.
    while (physicsAccumulator_ >= Clock::kFixedStep - 1e-9) {
        physicsAccumulator_ -= Clock::kFixedStep;
        clock_->setInFixedStep(true);
        world_->fixedUpdate();
        physicsWorld_->step(Clock::kFixedStep);
        clock_->setInFixedStep(false);
        // Starts left pending by this step run before the next fixedUpdate.
        world_->runPendingStarts();
    }
    // The tolerance above can leave a remainder of about -1e-9, which is dropped here.
    if (physicsAccumulator_ < 0.0) physicsAccumulator_ = 0.0;

    // 3. Update.
    world_->runPendingStarts();
    world_->update();

    // 4. Ad events, HTTP transfers (all of them, once), then timed sequences and delayed
    // calls.
    http_->perform();
    // Ads run on unscaled time, unlike tweens and physics, so a changed time scale does not affect
    // them.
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
    // The destructor does not make this call, so it has to come while the engine is still alive.
    store_->flush();
}

}  // namespace tl
