#pragma once
// The engine instance: owns every service and runs one frame at a time.
//
// One engine exists at a time; game code reaches it through tl::engine() (its services:
// see engine_services.h). Creating an engine counts as a program start: class-wide game
// state is reset (see app/statics.h).
#include <cstdint>
#include <filesystem>
#include <memory>

#include "platform/engine_services.h"

namespace tl {

struct EngineOptions {
    // Where the settings store lives. Empty: the user's data directory.
    std::filesystem::path dataDir;
    // Keep the settings store in memory (unit tests).
    bool inMemoryStore = false;
    // Echo log lines to stdout.
    bool echoLog = true;
    // Where scene files and the build order are read from. Empty: the build's scenes/.
    std::filesystem::path scenesDir;
};

class Engine : public EngineServices {
public:
    explicit Engine(EngineOptions options = {});
    ~Engine();

    static Engine& current();

    // Runs one whole frame of `unscaledSeconds` (capped at 1/3 s) in the engine's frame order.
    void runFrame(double unscaledSeconds);
    std::uint64_t frameCount() const;

    // Flushes the settings store; called when the app ends normally.
    void shutdown();

private:
    // Each service once, in the order they are built; the base holds where they are.
    template <class T, class... Args>
    T* own(std::unique_ptr<T>& slot, Args&&... args) {
        slot = std::make_unique<T>(std::forward<Args>(args)...);
        return slot.get();
    }

    std::unique_ptr<Log> ownedLog_;
    std::unique_ptr<Clock> ownedClock_;
    std::unique_ptr<Input> ownedInput_;
    std::unique_ptr<ComponentRegistry> ownedRegistry_;
    std::unique_ptr<SettingsStore> ownedStore_;
    std::unique_ptr<AppServices> ownedApp_;
    std::unique_ptr<AudioSystem> ownedAudio_;
    std::unique_ptr<UiEvents> ownedUi_;
    std::unique_ptr<SequenceScheduler> ownedSequences_;
    std::unique_ptr<TweenSystem> ownedTweens_;
    std::unique_ptr<World> ownedWorld_;
    std::unique_ptr<SceneManager> ownedScenes_;
    std::unique_ptr<HttpClient> ownedHttp_;
    std::unique_ptr<AdMediationSdk> ownedAdMediation_;
    std::unique_ptr<SplashExitSdk> ownedSplashAds_;
    std::unique_ptr<CameraRegistry> ownedCameras_;
    std::unique_ptr<TouchControlRegistry> ownedTouchControls_;
    std::unique_ptr<VehicleSpawnNotification> ownedVehicleSpawned_;
    // Outlives the world: components leave it first.
    std::unique_ptr<PhysicsWorld> ownedPhysicsWorld_;
    double physicsAccumulator_ = 0.0;
};

}  // namespace tl
