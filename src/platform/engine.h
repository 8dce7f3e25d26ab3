#pragma once
// The engine instance: owns every service and runs one frame at a time.
//
// One engine exists at a time; game code reaches it through tl::engine(). Creating an engine
// counts as a program start: class-wide game state is reset (see app/statics.h).
#include <cstdint>
#include <filesystem>
#include <memory>

namespace tl {

class Log;
class Clock;
class Input;
class World;
class SceneManager;
class SequenceScheduler;
class TweenSystem;
class AudioSystem;
class AppServices;
class SettingsStore;
class UiEvents;
class ComponentRegistry;
class PhysicsWorld;
class HttpClient;
class AdMediationSdk;
class SplashExitSdk;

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

class Engine {
public:
    explicit Engine(EngineOptions options = {});
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    static Engine& current();
    static bool exists();

    Log& log() { return *log_; }
    Clock& clock() { return *clock_; }
    Input& input() { return *input_; }
    World& world() { return *world_; }
    SceneManager& scenes() { return *scenes_; }
    SequenceScheduler& sequences() { return *sequences_; }
    TweenSystem& tweens() { return *tweens_; }
    AudioSystem& audio() { return *audio_; }
    AppServices& app() { return *app_; }
    SettingsStore& store() { return *store_; }
    UiEvents& ui() { return *ui_; }
    ComponentRegistry& registry() { return *registry_; }
    HttpClient& http() { return *http_; }
    // The ad SDK stand-ins; their events are delivered once a frame, before timed sequences.
    AdMediationSdk& adMediation() { return *adMediation_; }
    SplashExitSdk& splashAds() { return *splashAds_; }

    // The physics world, stepped once per fixed step after every component's FixedUpdate.
    PhysicsWorld& physicsWorld() { return *physicsWorld_; }

    // Runs one whole frame of `unscaledSeconds` (capped at 1/3 s) in the engine's frame order.
    void runFrame(double unscaledSeconds);
    std::uint64_t frameCount() const;

    // Flushes the settings store; called when the app ends normally.
    void shutdown();

private:
    std::unique_ptr<Log> log_;
    std::unique_ptr<Clock> clock_;
    std::unique_ptr<Input> input_;
    std::unique_ptr<ComponentRegistry> registry_;
    std::unique_ptr<SettingsStore> store_;
    std::unique_ptr<AppServices> app_;
    std::unique_ptr<AudioSystem> audio_;
    std::unique_ptr<UiEvents> ui_;
    std::unique_ptr<SequenceScheduler> sequences_;
    std::unique_ptr<TweenSystem> tweens_;
    std::unique_ptr<World> world_;
    std::unique_ptr<SceneManager> scenes_;
    std::unique_ptr<HttpClient> http_;
    std::unique_ptr<AdMediationSdk> adMediation_;
    std::unique_ptr<SplashExitSdk> splashAds_;
    std::unique_ptr<PhysicsWorld> physicsWorld_;  // outlives world_: components leave it first
    double physicsAccumulator_ = 0.0;
};

inline Engine& engine() {
    return Engine::current();
}

}  // namespace tl
