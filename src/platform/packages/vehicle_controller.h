#pragma once
// Vehicle physics: one driving component per vehicle, on the vehicle's root beside its rigid
// body (the chassis), with a VehicleWheel on each wheel object below it. A machine's tuning is
// scene data: its scene file gives the tuning fields.
//
// Every physics step the controller turns its inputs into engine force, brakes and steering
// on a raycast vehicle: each wheel is a suspension ray from its authored position downwards.
// The inputs are applied while the vehicle can be controlled (can-control set) or is driven
// by an AI; otherwise they stay as they were last written, and the vehicle rolls to a stop
// and holds on its parking brake. Pushing brake at a standstill reverses; gas while rolling
// backwards brakes first.
//
// A tracked machine (`tracked`) has no steered wheels: its wheels are the road wheels of its
// two tracks. Gas and brake give the forward speed as for wheels; steering drives the tracks
// apart, which turns the machine about its own middle at up to `trackTurnRate` at full steer,
// on the spot when standing. Both drive kinds take the same inputs.
//
// Enabling a controller announces the vehicle on the player-vehicle-spawned notification.
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "platform/math/space.h"
#include "platform/physics/physics_world.h"
#include "platform/scene/component.h"

namespace tl {

class RigidBody;
class VehicleController;

class VehicleWheel : public Component {
public:
    static constexpr const char* kTypeName = "VehicleWheel";
    static void describe(ComponentType& type);

    float radius = 0.4f;
    float suspensionRestLength = 0.3f;  // the wheel's travel above its authored position
    bool steer = false;                 // turns with steering (backwards for rear wheels)
                                        // ignored on a tracked machine
    bool drive = true;                  // takes engine force
    bool handbrake = false;             // held by the handbrake

    // As of the last physics step.
    bool grounded() const { return grounded_; }

private:
    friend class VehicleController;
    bool bound_ = false;
    Vec3 restPosition_{0.f};  // in the chassis frame, taken the first time it is bound
    Quat restRotation_{1.f, 0.f, 0.f, 0.f};
    bool grounded_ = false;
};

class VehicleController : public Component, public PhysicsStepListener {
public:
    static constexpr const char* kTypeName = "VehicleController";
    static void describe(ComponentType& type);

    VehicleController();
    ~VehicleController() override;

    bool canControl = false;
    bool aiDriven = false;
    // Inputs: gas, brake, handbrake and boost 0..1, steering -1 (left) .. 1 (right).
    float gasInput = 0.f;
    float brakeInput = 0.f;
    float steerInput = 0.f;
    float handbrakeInput = 0.f;
    float boostInput = 0.f;

    // Tuning. Accelerations hold whatever the chassis mass.
    float maxAcceleration = 4.f;    // m/s² at full gas
    float maxSpeed = 16.f;          // m/s forward
    float maxReverseSpeed = 5.f;    // m/s
    float brakeDeceleration = 8.f;  // m/s² at full brake
    float handbrakeDeceleration = 10.f;
    float rollingDeceleration = 0.4f;    // when coasting
    float parkingDeceleration = 6.f;     // when nobody drives it
    float maxSteerAngle = 32.f;          // degrees
    float boostGain = 0.f;               // extra acceleration at full boost, as a fraction
    float suspensionStiffness = 30.f;    // per kilogram of chassis
    float suspensionDamping = 0.3f;      // fraction of critical damping
    float frictionSlip = 1.4f;           // tyre grip
    float rollInfluence = 0.1f;          // 0 keeps side forces from rolling the chassis
    bool tracked = false;                // skid-steered on two tracks, see above
    float trackTurnRate = 30.f;          // degrees per second at full steer
    float trackTurnAcceleration = 90.f;  // degrees per second², how fast the tracks part

    // Forward speed in m/s (negative when reversing), as of the last physics step.
    float forwardSpeed() const { return forwardSpeed_; }
    // Whether any wheel touches the ground, as of the last physics step.
    bool grounded() const { return grounded_; }
    int wheelCount() const { return static_cast<int>(wheels_.size()); }

    // Every running controller of the loaded scenes, in scene order.
    static void activeControllers(std::vector<VehicleController*>& out);

    void OnEnable();
    void OnDisable();

    void beforePhysicsStep(double step) override;
    void afterPhysicsStep(double step) override;
    void bodyLeaving(RigidBody& body) override;

private:
    struct Rig;
    bool ensureRig();
    void dropRig();
    void gatherWheels(Transform& at, std::vector<VehicleWheel*>& out);
    // A tracked machine's turn: sets the chassis' spin about its up axis. `braking` is the
    // deceleration (m/s²) of the tracks when neither gas nor brake drive them.
    void driveTracks(float steer, float braking, float dt);

    std::unique_ptr<Rig> rig_;
    std::vector<VehicleWheel*> wheels_, scratch_;
    PhysicsWorld* world_ = nullptr;
    float turnRate_ = 0.f;  // the tracks' yaw rate, degrees per second, + clockwise from above
    float forwardSpeed_ = 0.f;
    bool grounded_ = false;
    bool warned_ = false;
};

// The player-vehicle-spawned notification: tells its subscribers about every vehicle whose
// controller comes to life. The engine holds it, so it starts empty with every engine.
class VehicleSpawnNotification {
public:
    using Handler = std::function<void(VehicleController&)>;
    using Token = std::uint64_t;

    Token subscribe(Handler handler);
    void unsubscribe(Token token);
    void notify(VehicleController& vehicle);
    std::size_t subscriberCount() const { return handlers_.size(); }
    void clear() { handlers_.clear(); }

private:
    std::vector<std::pair<Token, Handler>> handlers_;
    Token next_ = 1;
};

VehicleSpawnNotification& playerVehicleSpawned();

}  // namespace tl
