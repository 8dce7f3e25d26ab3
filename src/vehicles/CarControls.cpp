/*
 * Keeps a list of vehicle controllers and copies the player's input into it each frame. The list
 * is refilled on enable, when a player vehicle spawns, and through the GetVehicles operation;
 * Update only walks it.
 */
#include "vehicles/CarControls.h"

#include <algorithm>

#include "platform/engine.h"
#include "platform/input/input.h"
#include "platform/scene/type_builder.h"

namespace game {

void CarControls::describe(tl::ComponentType& type) {
    using C = CarControls;
    tl::TypeBuilder<C>(type)
        .field("steer", &C::steer)
        .field("gas_brake", &C::gas_brake)
        .field("handbrake", &C::handbrake)
        .field("gasInput", &C::gasInput)
        .field("brakeInput", &C::brakeInput)
        .field("steerInput", &C::steerInput)
        .field("handbrakeInput", &C::handbrakeInput)
        .field("steeringWheelInput", &C::steeringWheelInput)
        .field("gyroInput", &C::gyroInput)
        .field("NOSInput", &C::NOSInput)
        .field("carControllers", &C::carControllers)
        .operation("GetVehicles", &C::GetVehicles);
}

void CarControls::OnEnable() {
    spawnToken_ = tl::playerVehicleSpawned().subscribe(
        [this](tl::VehicleController& vehicle) { OnPlayerVehicleSpawned(vehicle); });
    GetVehicles();
}

void CarControls::OnDisable() {
    // The subscribed callback captures this, so it must not outlive the enabled period.
    tl::playerVehicleSpawned().unsubscribe(spawnToken_);
    spawnToken_ = 0;
}

void CarControls::GetVehicles() {
    tl::VehicleController::activeControllers(carControllers);
}

void CarControls::OnPlayerVehicleSpawned(tl::VehicleController& vehicle) {
    // AI vehicles need no refill, as Update skips them anyway.
    if (!vehicle.aiDriven) GetVehicles();
}

void CarControls::Update() {
    const tl::Input& input = tl::engine().input();
    // Gas passes a negative axis through as it is; brake is the same axis, negated.
    gasInput = input.axis(gas_brake);
    // An axis of -0.6 gives gas -0.6 and brake 0.6; an axis of 0.6 gives gas 0.6 and brake 0.
    brakeInput = std::clamp(-input.axis(gas_brake), 0.f, 1.f);
    handbrakeInput = input.axis(handbrake);
    steerInput = input.axis(steer);
    for (tl::VehicleController* vehicle : carControllers) {
        // A skipped vehicle keeps the inputs last written to it; nothing here resets them to zero.
        if (!vehicle->canControl || vehicle->aiDriven) continue;
        vehicle->gasInput = gasInput;
        vehicle->brakeInput = brakeInput;
        // The sum is not clamped here: 1 from the axis plus 0.5 from gyroInput passes on 1.5.
        vehicle->steerInput = steerInput + steeringWheelInput + gyroInput;
        vehicle->handbrakeInput = handbrakeInput;
        vehicle->boostInput = NOSInput;
    }
}

}  // namespace game
