#pragma once
// The running engine's services, as components and every layer of the engine reach them:
// tl::engine().clock(), tl::engine().physicsWorld(), ...
//
// This header names the services only and includes no engine header, so any layer may
// include it; the engine that builds them and runs the frame (platform/engine.h) stands
// above them all.
#include <cassert>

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
class CameraRegistry;
class TouchControlRegistry;
class VehicleSpawnNotification;

class EngineServices {
public:
    EngineServices(const EngineServices&) = delete;
    EngineServices& operator=(const EngineServices&) = delete;

    static EngineServices& current() {
        assert(current_ && "no engine");
        return *current_;
    }
    static bool exists() { return current_ != nullptr; }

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
    // The engine's own physics world.
    PhysicsWorld& physicsWorld() { return *physicsWorld_; }
    // What components of one kind share while they run: the cameras (which is the main
    // one), the touch controls (their sums on each axis), the vehicle-spawned notification.
    CameraRegistry& cameras() { return *cameras_; }
    TouchControlRegistry& touchControls() { return *touchControls_; }
    VehicleSpawnNotification& vehicleSpawned() { return *vehicleSpawned_; }

protected:
    // The engine fills these in as it builds its services; it owns them.
    EngineServices() = default;
    ~EngineServices() = default;

    Log* log_ = nullptr;
    Clock* clock_ = nullptr;
    Input* input_ = nullptr;
    ComponentRegistry* registry_ = nullptr;
    SettingsStore* store_ = nullptr;
    AppServices* app_ = nullptr;
    AudioSystem* audio_ = nullptr;
    UiEvents* ui_ = nullptr;
    SequenceScheduler* sequences_ = nullptr;
    TweenSystem* tweens_ = nullptr;
    World* world_ = nullptr;
    SceneManager* scenes_ = nullptr;
    HttpClient* http_ = nullptr;
    AdMediationSdk* adMediation_ = nullptr;
    SplashExitSdk* splashAds_ = nullptr;
    CameraRegistry* cameras_ = nullptr;
    TouchControlRegistry* touchControls_ = nullptr;
    VehicleSpawnNotification* vehicleSpawned_ = nullptr;
    PhysicsWorld* physicsWorld_ = nullptr;

    // One engine at a time.
    static inline EngineServices* current_ = nullptr;
};

inline EngineServices& engine() {
    return EngineServices::current();
}

}  // namespace tl
