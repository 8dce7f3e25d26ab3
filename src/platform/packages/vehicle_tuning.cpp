// Tuning of the game's machines: believable on flat ground and on gentle slopes (up to about
// 8 degrees), with heavy machines slow and steady and the truck the fastest.
#include "platform/packages/vehicle_controller.h"

namespace tl {

namespace {

struct Tuning {
    float acceleration, maxSpeed, reverseSpeed, brake, steer, stiffness, damping, slip, roll;
};

Tuning tuningOf(Machine m) {
    switch (m) {
        case Machine::Loader:
            return {2.6f, 7.f, 3.f, 6.f, 35.f, 35.f, 0.35f, 1.3f, 0.05f};
        case Machine::Forklift:
            return {2.2f, 5.f, 3.f, 6.f, 50.f, 45.f, 0.4f, 1.2f, 0.03f};
        case Machine::TrailerTruck:
            return {2.3f, 11.f, 3.f, 5.f, 30.f, 30.f, 0.35f, 1.3f, 0.05f};
        case Machine::CompactExcavator:
            return {2.0f, 3.5f, 2.f, 5.f, 40.f, 45.f, 0.4f, 1.4f, 0.03f};
        case Machine::TreeExcavator:
            return {2.0f, 3.f, 2.f, 5.f, 35.f, 45.f, 0.4f, 1.4f, 0.03f};
        case Machine::Car:
        case Machine::Custom:
            break;
    }
    return {4.f, 16.f, 5.f, 8.f, 32.f, 30.f, 0.3f, 1.4f, 0.1f};
}

}  // namespace

void VehicleController::setMachine(Machine m) {
    machine_ = m;
    if (m == Machine::Custom) return;  // keeps whatever is set
    Tuning t = tuningOf(m);
    maxAcceleration = t.acceleration;
    maxSpeed = t.maxSpeed;
    maxReverseSpeed = t.reverseSpeed;
    brakeDeceleration = t.brake;
    maxSteerAngle = t.steer;
    suspensionStiffness = t.stiffness;
    suspensionDamping = t.damping;
    frictionSlip = t.slip;
    rollInfluence = t.roll;
}

}  // namespace tl
