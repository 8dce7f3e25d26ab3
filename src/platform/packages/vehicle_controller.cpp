#include "platform/packages/vehicle_controller.h"

#include <BulletDynamics/Vehicle/btRaycastVehicle.h>

#include <algorithm>
#include <cmath>

#include "platform/app/log.h"
#include "platform/engine_services.h"
#include "platform/physics/bullet_state.h"
#include "platform/physics/rigid_body.h"
#include "platform/scene/field_codec.h"
#include "platform/scene/game_object.h"
#include "platform/scene/object_path.h"
#include "platform/scene/type_builder.h"
#include "platform/scene/world.h"

namespace tl {

using namespace physics_detail;

namespace {

constexpr float kStandstill = 0.5f;  // m/s: below this, brake means reverse
constexpr float kHoldSpeed = 0.3f;   // m/s: below this, brakes that can hold the machine do
constexpr float kGravity = 9.81f;

float unit(float v) {
    return std::isfinite(v) ? std::clamp(v, 0.f, 1.f) : 0.f;
}
float signedUnit(float v) {
    return std::isfinite(v) ? std::clamp(v, -1.f, 1.f) : 0.f;
}
float positive(float v, float fallback) {
    return std::isfinite(v) && v >= 0.f ? v : fallback;
}

// Wheels see solid ground only: never the chassis itself nor any trigger.
class WheelRays : public btVehicleRaycaster {
public:
    WheelRays(PhysicsWorld& world, const RigidBody& chassis) : world_(world) {
        options_.layerMask = kAllLayers;
        options_.hitTriggers = false;
        options_.ignoreBody = &chassis;
    }
    void* castRay(const btVector3& from, const btVector3& to,
                  btVehicleRaycasterResult& result) override {
        RaycastHit hit;
        if (!world_.raycastNow(toVec(from), toVec(to), hit, options_)) return nullptr;
        float length = (to - from).length();
        result.m_hitPointInWorld = toBt(hit.point);
        result.m_hitNormalInWorld = toBt(hit.normal);
        result.m_distFraction = length > 0.f ? hit.distance / length : 0.f;
        return hit.collider;
    }

private:
    PhysicsWorld& world_;
    RaycastOptions options_;
};

}  // namespace

struct VehicleController::Rig {
    RigidBody* chassis = nullptr;
    std::uint32_t generation = 0;
    std::unique_ptr<WheelRays> rays;
    std::unique_ptr<btRaycastVehicle> vehicle;
    Vec3 wheelsMiddle{0.f};  // the middle of the wheels, chassis frame, from the centre of mass
};

// --- Wheel ---------------------------------------------------------------------------------

void VehicleWheel::describe(ComponentType& type) {
    TypeBuilder<VehicleWheel>(type)
        .field("radius", &VehicleWheel::radius)
        .field("suspensionRestLength", &VehicleWheel::suspensionRestLength)
        .field("steer", &VehicleWheel::steer)
        .field("drive", &VehicleWheel::drive)
        .field("handbrake", &VehicleWheel::handbrake);
}

// --- Controller ----------------------------------------------------------------------------

void VehicleController::describe(ComponentType& type) {
    TypeBuilder<VehicleController>(type)
        .field("canControl", &VehicleController::canControl)
        .field("aiDriven", &VehicleController::aiDriven)
        .field("gasInput", &VehicleController::gasInput)
        .field("brakeInput", &VehicleController::brakeInput)
        .field("steerInput", &VehicleController::steerInput)
        .field("handbrakeInput", &VehicleController::handbrakeInput)
        .field("boostInput", &VehicleController::boostInput)
        .field("maxAcceleration", &VehicleController::maxAcceleration)
        .field("maxSpeed", &VehicleController::maxSpeed)
        .field("maxReverseSpeed", &VehicleController::maxReverseSpeed)
        .field("brakeDeceleration", &VehicleController::brakeDeceleration)
        .field("handbrakeDeceleration", &VehicleController::handbrakeDeceleration)
        .field("rollingDeceleration", &VehicleController::rollingDeceleration)
        .field("parkingDeceleration", &VehicleController::parkingDeceleration)
        .field("maxSteerAngle", &VehicleController::maxSteerAngle)
        .field("boostGain", &VehicleController::boostGain)
        .field("suspensionStiffness", &VehicleController::suspensionStiffness)
        .field("suspensionDamping", &VehicleController::suspensionDamping)
        .field("frictionSlip", &VehicleController::frictionSlip)
        .field("rollInfluence", &VehicleController::rollInfluence)
        .field("tracked", &VehicleController::tracked)
        .field("trackTurnRate", &VehicleController::trackTurnRate)
        .field("trackTurnAcceleration", &VehicleController::trackTurnAcceleration);
}

VehicleController::VehicleController() = default;

VehicleController::~VehicleController() {
    if (world_) world_->removeListener(*this);
}

void VehicleController::OnEnable() {
    world_ = &engine().physicsWorld();
    world_->addListener(*this);
    playerVehicleSpawned().notify(*this);
}

void VehicleController::OnDisable() {
    dropRig();
    if (world_) world_->removeListener(*this);
    forwardSpeed_ = 0.f;
    turnRate_ = 0.f;
    grounded_ = false;
}

void VehicleController::bodyLeaving(RigidBody& body) {
    if (rig_ && rig_->chassis == &body) dropRig();
}

void VehicleController::dropRig() {
    rig_.reset();
}

void VehicleController::gatherWheels(Transform& at, std::vector<VehicleWheel*>& out) {
    for (Transform* child : at.children()) {
        GameObject& o = child->gameObject();
        if (!o.activeInHierarchy() || o.isDestroyed()) continue;
        // A nested vehicle drives its own wheels.
        if (o.getComponent<VehicleController>()) continue;
        if (VehicleWheel* w = o.getComponent<VehicleWheel>(); w && w->isActiveAndEnabled())
            out.push_back(w);
        gatherWheels(*child, out);
    }
}

bool VehicleController::ensureRig() {
    RigidBody* chassis = PhysicsWorld::bodyOn(gameObject());
    if (!chassis || !chassis->inSimulation()) {
        if (!gameObject().getComponent<RigidBody>() && !warned_)
            engine().log().warn("VehicleController on " + pathOf(gameObject()) +
                                " needs a RigidBody on the same object");
        warned_ = warned_ || !gameObject().getComponent<RigidBody>();
        dropRig();
        return false;
    }
    scratch_.clear();
    gatherWheels(transform(), scratch_);
    const BodyState& body = chassis->physicsState();
    if (rig_ && rig_->chassis == chassis && rig_->generation == body.generation &&
        scratch_ == wheels_)
        return true;

    dropRig();
    wheels_ = scratch_;
    if (wheels_.empty()) {
        if (!warned_)
            engine().log().warn("VehicleController on " + pathOf(gameObject()) +
                                " has no VehicleWheel below it");
        warned_ = true;
        return false;
    }
    rig_ = std::make_unique<Rig>();
    rig_->chassis = chassis;
    rig_->generation = body.generation;
    rig_->rays = std::make_unique<WheelRays>(*world_, *chassis);
    btRaycastVehicle::btVehicleTuning tuning;
    rig_->vehicle = std::make_unique<btRaycastVehicle>(tuning, body.body.get(), rig_->rays.get());
    rig_->vehicle->setCoordinateSystem(0, 1, 2);  // right X, up Y, forward Z

    float stiffness = positive(suspensionStiffness, 30.f);
    float damping = positive(suspensionDamping, 0.3f) * 2.f * std::sqrt(stiffness);
    Transform& self = transform();
    Quat selfRotation = self.rotation();
    for (VehicleWheel* w : wheels_) {
        if (!w->bound_) {
            // Where the wheel was authored, in the chassis frame: its rest pose from now on.
            Vec3 local = glm::inverse(selfRotation) * (w->transform().position() - self.position());
            w->restPosition_ = local;
            w->restRotation_ = glm::inverse(selfRotation) * w->transform().rotation();
            w->bound_ = true;
        }
        float radius = std::max(positive(w->radius, 0.4f), 0.01f);
        float rest = std::max(positive(w->suspensionRestLength, 0.3f), 0.01f);
        Vec3 connection = w->restPosition_ - body.applied.centerOfMass + Vec3(0.f, rest, 0.f);
        btWheelInfo& info = rig_->vehicle->addWheel(toBt(connection), btVector3(0.f, -1.f, 0.f),
                                                    btVector3(-1.f, 0.f, 0.f), rest, radius, tuning,
                                                    w->restPosition_.z > 0.f);
        info.m_suspensionStiffness = stiffness;
        info.m_wheelsDampingCompression = damping;
        info.m_wheelsDampingRelaxation = damping;
        info.m_frictionSlip = positive(frictionSlip, 1.4f);
        info.m_rollInfluence = positive(rollInfluence, 0.1f);
        info.m_maxSuspensionTravelCm = rest * 100.f;
        // Enough to carry the whole machine on one wheel, twice over.
        info.m_maxSuspensionForce = body.applied.mass * kGravity * 2.f;
        rig_->wheelsMiddle +=
            (w->restPosition_ - body.applied.centerOfMass) / static_cast<float>(wheels_.size());
    }
    return true;
}

void VehicleController::beforePhysicsStep(double step) {
    if (!ensureRig()) return;
    btRaycastVehicle& v = *rig_->vehicle;
    RigidBody& chassis = *rig_->chassis;
    const BodyState& body = chassis.physicsState();
    const float mass = body.applied.mass;
    const float dt = static_cast<float>(step);

    btVector3 forward = body.body->getWorldTransform().getBasis().getColumn(2);
    float speed = body.body->getLinearVelocity().dot(forward);
    bool driven = (canControl || aiDriven) && !body.applied.kinematic;
    float gas = driven ? unit(gasInput) : 0.f;
    float brake = driven ? unit(brakeInput) : 0.f;
    float steer = driven ? signedUnit(steerInput) : 0.f;
    float hand = driven ? unit(handbrakeInput) : 0.f;
    float boost = driven ? unit(boostInput) : 0.f;

    float accel = 0.f;  // m/s², + forward
    float slowing = 0.f;
    if (gas > 0.f) {
        if (speed < -kStandstill) {
            slowing += gas * positive(brakeDeceleration, 8.f);
        } else {
            float top = positive(maxSpeed, 16.f);
            // Eases off over the last tenth of the top speed.
            float room = std::clamp((top - speed) / std::max(0.1f * top, 0.1f), 0.f, 1.f);
            accel = gas * positive(maxAcceleration, 4.f) *
                    (1.f + positive(boostGain, 0.f) * boost) * room;
        }
    }
    if (brake > 0.f) {
        if (speed > kStandstill) {
            slowing += brake * positive(brakeDeceleration, 8.f);
        } else if (gas <= 0.f) {
            float top = positive(maxReverseSpeed, 5.f);
            float room = std::clamp((top + speed) / std::max(0.1f * top, 0.1f), 0.f, 1.f);
            accel = -brake * positive(maxAcceleration, 4.f) * room;
        }
    }
    if (accel == 0.f && slowing == 0.f)
        slowing = driven ? positive(rollingDeceleration, 0.4f) : positive(parkingDeceleration, 6.f);

    int drives = 0, handWheels = 0;
    for (VehicleWheel* w : wheels_) {
        drives += w->drive ? 1 : 0;
        handWheels += w->handbrake ? 1 : 0;
    }
    const int n = static_cast<int>(wheels_.size());
    const float steerRadians = glm::radians(steer * positive(maxSteerAngle, 32.f));
    for (int i = 0; i < n; ++i) {
        VehicleWheel& w = *wheels_[static_cast<std::size_t>(i)];
        bool held = hand > 0.f && w.handbrake;
        float engine =
            (w.drive && drives > 0 && !held) ? mass * accel / static_cast<float>(drives) : 0.f;
        // A brake is the largest impulse per step the wheel may spend on stopping its roll.
        float stop = mass * slowing * dt / static_cast<float>(n);
        if (held)
            stop += mass * hand * positive(handbrakeDeceleration, 10.f) * dt /
                    static_cast<float>(handWheels);
        v.applyEngineForce(engine, i);
        v.setBrake(engine != 0.f ? 0.f : stop, i);
        bool steered = w.steer && !tracked;
        v.setSteeringValue(steered ? (w.restPosition_.z < 0.f ? -steerRadians : steerRadians) : 0.f,
                           i);
    }
    if (driven && (gas > 0.f || brake > 0.f || steer != 0.f)) body.body->activate(true);
    // The wheels' grip and brakes are impulses that cancel the chassis' velocity along the
    // ground, and the step that follows adds gravity: on a slope a parked machine would creep
    // by what one step of gravity adds. So they see the velocity the step will bring (only its
    // part along the ground, which the suspension does not feel) and hold against it.
    btVector3 fall(0.f, 0.f, 0.f);
    if (grounded_ && !body.applied.kinematic) {
        btVector3 up = body.body->getWorldTransform().getBasis().getColumn(1);
        fall = body.body->getGravity() * dt * body.body->getLinearFactor();
        fall -= up * fall.dot(up);
    }
    body.body->setLinearVelocity(body.body->getLinearVelocity() + fall);
    v.updateVehicle(dt);
    btVector3 moving = body.body->getLinearVelocity();
    body.body->setLinearVelocity(moving - fall);
    // Wheel brakes are impulses against rolling, which leave a parked machine creeping a
    // little every step (sideways most, where nothing brakes). Braking that can hold the
    // machine on the slope it stands on holds it still, as a real brake's grip does.
    bool turning = tracked ? turnRate_ != 0.f || steer != 0.f : false;
    if (accel == 0.f && !turning && grounded_ && !body.applied.kinematic &&
        glm::length(toVec(fall)) <= slowing * dt) {
        btVector3 up = body.body->getWorldTransform().getBasis().getColumn(1);
        btVector3 along = moving - up * moving.dot(up);
        if (along.length() < kHoldSpeed) {
            // What stays is the part along up; the step's gravity then brings the rest to 0.
            btVector3 keep = (moving - along) - fall;
            btVector3 velocity = body.body->getLinearVelocity();
            body.body->setLinearVelocity(velocity +
                                         (keep - velocity) * body.body->getLinearFactor());
            btVector3 spin = body.body->getAngularVelocity();
            body.body->setAngularVelocity(spin - up * spin.dot(up) * body.body->getAngularFactor());
        }
    }
    if (tracked) driveTracks(driven ? steer : 0.f, accel == 0.f ? slowing : 0.f, dt);
}

void VehicleController::driveTracks(float steer, float braking, float dt) {
    const BodyState& state = rig_->chassis->physicsState();
    btRigidBody& b = *state.body;
    // The tracks part at a bounded rate, and only while they touch the ground; a kinematic
    // chassis is moved by whoever holds it.
    bool gripping = grounded_ && !state.applied.kinematic;
    float target = gripping ? steer * positive(trackTurnRate, 30.f) : 0.f;
    float reach = positive(trackTurnAcceleration, 90.f) * dt;
    const float was = glm::radians(turnRate_);
    turnRate_ = gripping ? turnRate_ + std::clamp(target - turnRate_, -reach, reach) : 0.f;
    if (turnRate_ == 0.f) return;  // going straight: the wheels' side grip keeps it so
    // Raycast wheels grip sideways like tyres and resist any spin of the chassis; a track
    // slides sideways instead. So while the tracks turn, the spin about the chassis' up axis
    // is theirs, whatever the wheels' friction made of it this step, and the machine turns
    // about the middle of its tracks, which need not be its centre of mass: the middle keeps
    // its velocity along the machine and has none across it. Positive spin about up turns
    // forward towards right. Frozen axes stay frozen.
    const btMatrix3x3& basis = b.getWorldTransform().getBasis();
    btVector3 up = basis.getColumn(1);
    btVector3 right = basis.getColumn(0);
    btVector3 toMiddle = basis * toBt(rig_->wheelsMiddle);
    btVector3 spin = b.getAngularVelocity();
    btVector3 velocity = b.getLinearVelocity();
    btVector3 middle = velocity + spin.cross(toMiddle);
    // The step moved the centre of mass in a straight line, not round the middle: what that
    // added to the middle's velocity (towards the centre of mass) is taken off again.
    btVector3 across = toMiddle - up * toMiddle.dot(up);
    middle += across * (was * was * dt);
    middle -= right * middle.dot(right);
    // Sliding sideways, the wheels' brakes lose their grip; the tracks' brakes do not.
    btVector3 forward = basis.getColumn(2);
    float along = middle.dot(forward);
    middle -= forward * std::clamp(along, -braking * dt, braking * dt);
    spin += up * (glm::radians(turnRate_) - spin.dot(up)) * b.getAngularFactor();
    b.setAngularVelocity(spin);
    btVector3 wanted = middle - spin.cross(toMiddle);
    b.setLinearVelocity(velocity + (wanted - velocity) * b.getLinearFactor());
}

void VehicleController::afterPhysicsStep(double) {
    if (!rig_) return;
    btRaycastVehicle& v = *rig_->vehicle;
    RigidBody& chassis = *rig_->chassis;
    const BodyState& body = chassis.physicsState();
    btVector3 forward = body.body->getWorldTransform().getBasis().getColumn(2);
    forwardSpeed_ = body.body->getLinearVelocity().dot(forward);
    grounded_ = false;

    // Wheels are shown where their suspension put them, turned by steering and rolling.
    Transform& self = transform();
    Vec3 origin = self.position();
    Quat rotation = self.rotation();
    for (int i = 0; i < v.getNumWheels() && static_cast<std::size_t>(i) < wheels_.size(); ++i) {
        VehicleWheel& w = *wheels_[static_cast<std::size_t>(i)];
        const btWheelInfo& info = v.getWheelInfo(i);
        w.grounded_ = info.m_raycastInfo.m_isInContact;
        grounded_ = grounded_ || w.grounded_;
        float travel = info.m_raycastInfo.m_isInContact ? info.m_raycastInfo.m_suspensionLength
                                                        : info.getSuspensionRestLength();
        Vec3 centre = toVec(info.m_chassisConnectionPointCS) + body.applied.centerOfMass -
                      Vec3(0.f, travel, 0.f);
        Quat turn = angleAxis(glm::degrees(info.m_steering), kUp) *
                    angleAxis(glm::degrees(std::fmod(info.m_rotation, 2.f * SIMD_PI)), kRight) *
                    w.restRotation_;
        w.transform().setPositionAndRotation(origin + rotation * centre, rotation * turn);
    }
}

void VehicleController::activeControllers(std::vector<VehicleController*>& out) {
    out.clear();
    std::vector<VehicleController*> all;
    engine().world().findAll(all);
    for (VehicleController* v : all)
        if (v->isActiveAndEnabled()) out.push_back(v);
}

// --- Notification --------------------------------------------------------------------------

VehicleSpawnNotification::Token VehicleSpawnNotification::subscribe(Handler handler) {
    Token t = next_++;
    handlers_.emplace_back(t, std::move(handler));
    return t;
}

void VehicleSpawnNotification::unsubscribe(Token token) {
    handlers_.erase(std::remove_if(handlers_.begin(), handlers_.end(),
                                   [token](const auto& h) { return h.first == token; }),
                    handlers_.end());
}

void VehicleSpawnNotification::notify(VehicleController& vehicle) {
    // A copy: a handler may subscribe or unsubscribe. One unsubscribed meanwhile is skipped.
    auto handlers = handlers_;
    for (const auto& [token, handler] : handlers) {
        bool still = std::any_of(handlers_.begin(), handlers_.end(),
                                 [t = token](const auto& h) { return h.first == t; });
        if (still && handler) handler(vehicle);
    }
}

VehicleSpawnNotification& playerVehicleSpawned() {
    return engine().vehicleSpawned();
}

}  // namespace tl
