#pragma once
// The driving bridge: every frame it reads three touch-controls axes and writes gas, brake,
// steering, handbrake and boost into every vehicle the player may drive now.
#include <string>
#include <vector>

#include "platform/packages/vehicle_controller.h"
#include "platform/scene/component.h"

namespace game {

class CarControls : public tl::Component {
public:
    static constexpr const char* kTypeName = "CarControls";
    static void describe(tl::ComponentType& type);

    // Axis names, set by the scene.
    std::string steer;
    std::string gas_brake;
    std::string handbrake;

    // As read (or derived) this frame.
    float gasInput = 0.f;
    float brakeInput = 0.f;
    float steerInput = 0.f;
    float handbrakeInput = 0.f;
    // Extra steering terms, added to steerInput; code never writes them.
    float steeringWheelInput = 0.f;
    float gyroInput = 0.f;
    float NOSInput = 1.f;

    // Every running vehicle controller of the scene, as of the last refresh.
    std::vector<tl::VehicleController*> carControllers;

    void GetVehicles();
    void OnPlayerVehicleSpawned(tl::VehicleController& vehicle);

    void OnEnable();
    void OnDisable();
    void Update();

private:
    tl::VehicleSpawnNotification::Token spawnToken_ = 0;
};

}  // namespace game
