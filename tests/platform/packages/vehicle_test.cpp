// Vehicle physics: the machines drive, brake, steer and hold; inputs apply only under
// control; the spawn notification and the lookup of controllers.
#include <gtest/gtest.h>

#include "../physics/physics_scene.h"
#include "platform/packages/vehicle_controller.h"

namespace physics_test {
namespace {

using tl::Vec3;

// Tunings as machines' scene files give them: a car, and slower, stiffer working machines.
struct Tuning {
    const char* name;
    float acceleration, maxSpeed, reverseSpeed, brake, steer, stiffness, damping, slip, roll;
    bool rearSteer = false;
    bool tracked = false;
};
const Tuning kCar{"car", 4.f, 16.f, 5.f, 8.f, 32.f, 30.f, 0.3f, 1.4f, 0.1f};
const Tuning kLoader{"loader", 2.6f, 7.f, 3.f, 6.f, 35.f, 35.f, 0.35f, 1.3f, 0.05f};
const Tuning kForklift{"forklift", 2.2f, 5.f, 3.f, 6.f, 50.f, 45.f, 0.4f, 1.2f, 0.03f, true};
const Tuning kTruck{"truck", 2.3f, 11.f, 3.f, 5.f, 30.f, 30.f, 0.35f, 1.3f, 0.05f};
const Tuning kSlow{"slow", 2.0f, 3.f, 2.f, 5.f, 35.f, 45.f, 0.4f, 1.4f, 0.03f};
const Tuning kTracked{"tracked", 1.5f, 1.6f, 1.f, 4.f, 0.f, 45.f, 0.4f, 1.4f, 0.03f, false, true};

class VehicleTest : public PhysicsTest {
protected:
    // A 4 x 1.2 x 2 chassis of `mass` kg whose wheels (radius 0.45) touch y = 0 at rest; a
    // tracked one has three road wheels a side.
    tl::VehicleController& vehicle(std::string name, Vec3 at, const Tuning& t, float mass = 2000.f,
                                   float yaw = 0.f) {
        tl::GameObject& root = object(std::move(name));
        root.transform().setPosition(at + Vec3(0.f, 1.f, 0.f));
        root.transform().setEulerAngles({0.f, yaw, 0.f});
        tl::GameObject& hull = object("Hull");
        hull.transform().setParent(&root.transform(), false);
        hull.addComponent<tl::BoxCollider>()->size = {2.f, 1.2f, 4.f};
        for (float x : {-1.1f, 1.1f})
            for (float z : {-1.4f, 0.f, 1.4f}) {
                if (z == 0.f && !t.tracked) continue;
                tl::GameObject& w = object("Wheel");
                w.transform().setParent(&root.transform(), false);
                w.transform().setLocalPosition({x, -0.55f, z});
                auto* wheel = w.addComponent<tl::VehicleWheel>();
                wheel->radius = 0.45f;
                wheel->steer = t.rearSteer ? z < 0.f : z > 0.f;
                wheel->handbrake = z < 0.f;
            }
        tl::RigidBody& rb = body(root, mass);
        rb.centerOfMass = {0.f, -0.4f, 0.f};
        auto* v = root.addComponent<tl::VehicleController>();
        v->maxAcceleration = t.acceleration;
        v->maxSpeed = t.maxSpeed;
        v->maxReverseSpeed = t.reverseSpeed;
        v->brakeDeceleration = t.brake;
        v->maxSteerAngle = t.steer;
        v->suspensionStiffness = t.stiffness;
        v->suspensionDamping = t.damping;
        v->frictionSlip = t.slip;
        v->rollInfluence = t.roll;
        v->tracked = t.tracked;
        return *v;
    }
    float yaw(tl::VehicleController& v) {
        return tl::normalizedAngle(v.transform().eulerAngles().y);
    }
    Vec3 at(tl::VehicleController& v) { return v.transform().position(); }
    float upright(tl::VehicleController& v) { return v.transform().up().y; }
};

TEST_F(VehicleTest, EachMachineAcceleratesForwardThenBrakesToAStop) {
    ground();
    const Tuning* machines[] = {&kCar, &kLoader, &kForklift, &kTruck, &kSlow, &kTracked};
    float x = -15.f;
    for (const Tuning* m : machines) {
        SCOPED_TRACE(m->name);
        tl::VehicleController& v = vehicle("Machine", {x, 0.f, -15.f}, *m);
        x += 6.f;
        steps(50);  // settles on its wheels
        EXPECT_TRUE(v.grounded());
        EXPECT_LT(std::abs(v.forwardSpeed()), 0.05f);
        v.canControl = true;
        v.gasInput = 1.f;
        steps(100);  // 2 s
        float expected = std::min(v.maxAcceleration * 2.f, v.maxSpeed);
        EXPECT_GT(v.forwardSpeed(), 0.7f * expected);
        EXPECT_LE(v.forwardSpeed(), v.maxSpeed * 1.05f);
        EXPECT_GT(at(v).z, -15.f + 0.6f * expected);  // along +z, its forward
        EXPECT_NEAR(at(v).x, x - 6.f, 0.2f);
        EXPECT_GT(upright(v), 0.98f);
        v.gasInput = 0.f;
        v.brakeInput = 1.f;
        int braking = 0;
        for (; v.forwardSpeed() > 0.5f && braking < 300; ++braking) steps(1);
        EXPECT_LT(braking * 0.02f, expected / v.brakeDeceleration + 0.5f);
        v.brakeInput = 0.f;  // held on at a standstill, brake would reverse
        steps(100);
        EXPECT_LT(std::abs(v.forwardSpeed()), 0.05f);
        EXPECT_GT(upright(v), 0.98f);
        engine.world().destroy(v.gameObject());
        frames(1, 0.001);
    }
}

TEST_F(VehicleTest, WithoutCanControlItStaysPutAndKeepsItsInputs) {
    ground();
    tl::VehicleController& v = vehicle("Truck", {0.f, 0.f, 0.f}, kTruck);
    steps(50);
    Vec3 parked = at(v);
    v.gasInput = 1.f;
    v.steerInput = 1.f;
    steps(150);
    EXPECT_LT(glm::length(at(v) - parked), 0.02f);
    EXPECT_EQ(v.gasInput, 1.f);
    EXPECT_EQ(v.steerInput, 1.f);
    // An AI-driven vehicle is driven by its inputs without the player's flag.
    v.aiDriven = true;
    steps(50);
    EXPECT_GT(glm::length(at(v) - parked), 1.f);
}

TEST_F(VehicleTest, SteeringRightTurnsRightAndBrakeAtAStandstillReverses) {
    ground();
    tl::VehicleController& v = vehicle("Loader", {0.f, 0.f, 0.f}, kLoader);
    tl::VehicleController& f = vehicle("Forklift", {8.f, 0.f, 0.f}, kForklift);
    steps(50);
    for (tl::VehicleController* c : {&v, &f}) {
        c->canControl = true;
        c->gasInput = 1.f;
        c->steerInput = 1.f;
    }
    steps(75);
    // Right is +x: both turn clockwise seen from above (rear-wheel steering the same way,
    // though its tail first swings out to the left).
    for (tl::VehicleController* c : {&v, &f}) {
        float yaw = tl::normalizedAngle(c->transform().eulerAngles().y);
        EXPECT_GT(yaw, 15.f) << c->gameObject().name();
        EXPECT_LT(yaw, 120.f) << c->gameObject().name();
    }
    EXPECT_GT(at(v).x, 0.2f);

    v.gasInput = 0.f;
    v.steerInput = 0.f;
    v.brakeInput = 1.f;
    steps(150);
    EXPECT_LT(v.forwardSpeed(), -0.5f);
    EXPECT_GE(v.forwardSpeed(), -v.maxReverseSpeed * 1.05f);
}

TEST_F(VehicleTest, AFrozenChassisHoldsItsPlaceWhateverTheInputs) {
    ground();
    tl::VehicleController& v = vehicle("Truck", {0.f, 0.f, 0.f}, kTruck);
    tl::VehicleController& t = vehicle("Tracked", {8.f, 0.f, 0.f}, kTracked);
    steps(50);
    for (tl::VehicleController* c : {&v, &t}) {
        c->gameObject().getComponent<tl::RigidBody>()->freezeAll();
        c->canControl = true;
        c->gasInput = 1.f;
        c->steerInput = 1.f;
    }
    Vec3 parked = at(v), parkedTracked = at(t);
    float heading = yaw(t);
    steps(100);
    EXPECT_LT(glm::length(at(v) - parked), 1e-4f);
    EXPECT_LT(glm::length(at(t) - parkedTracked), 1e-4f);
    EXPECT_NEAR(yaw(t), heading, 1e-3f);
}

TEST_F(VehicleTest, TrackedMachinesTurnOnTheSpotBySteeringAlone) {
    ground();
    tl::VehicleController& t = vehicle("Tracked", {0.f, 0.f, 0.f}, kTracked, 8000.f);
    tl::VehicleController& w = vehicle("Wheeled", {8.f, 0.f, 0.f}, kSlow, 8000.f);
    steps(50);
    Vec3 spot = at(t);
    for (tl::VehicleController* c : {&t, &w}) {
        c->canControl = true;
        c->steerInput = 1.f;
    }
    steps(150);  // 3 s: the tracks part in a third of a second, then 30 degrees a second
    EXPECT_GT(yaw(t), 75.f);  // clockwise from above: to the right
    EXPECT_LT(yaw(t), 92.f);
    EXPECT_LT(glm::length(at(t) - spot), 0.15f);  // about its own middle
    EXPECT_NEAR(yaw(w), 0.f, 0.5f);               // steered wheels need speed to turn
    EXPECT_GT(upright(t), 0.99f);

    t.steerInput = -1.f;  // to the left: the tracks part the other way in two thirds of a second
    float right = yaw(t);
    steps(150);
    EXPECT_NEAR(right - yaw(t), 70.f, 4.f);
    t.steerInput = 0.f;  // let go: it stops turning within a moment and stays put
    steps(25);
    float heading = yaw(t);
    steps(100);
    EXPECT_NEAR(yaw(t), heading, 0.5f);
    EXPECT_LT(glm::length(at(t) - spot), 0.2f);

    // Gas alone goes straight ahead; gas with steering drives an arc to the right.
    t.gasInput = 1.f;
    steps(150);
    EXPECT_NEAR(yaw(t), heading, 1.f);
    EXPECT_GT(t.forwardSpeed(), 0.9f * t.maxSpeed);
    EXPECT_LT(t.forwardSpeed(), 1.05f * t.maxSpeed);
    t.steerInput = 1.f;
    Vec3 arcStart = at(t);
    steps(100);
    EXPECT_GT(yaw(t) - heading, 30.f);
    EXPECT_GT(glm::length(at(t) - arcStart), 1.5f);
}

TEST_F(VehicleTest, GentleSlopesHoldAParkedMachineAndCanBeClimbed) {
    ground(-8.f);  // rises towards +z
    tl::VehicleController& parked = vehicle("Parked", {-6.f, 0.f, 0.f}, kLoader);
    tl::VehicleController& climber = vehicle("Climber", {6.f, 0.f, 0.f}, kSlow);
    for (auto* v : {&parked, &climber})
        v->transform().setPosition(v->transform().position() + Vec3(0.f, 0.3f, 0.f));
    steps(100);
    Vec3 rest = at(parked);
    Vec3 start = at(climber);
    climber.canControl = true;
    climber.gasInput = 1.f;
    // Kept awake (as a working arm keeps a machine), the parked one holds all the same.
    for (int i = 0; i < 200; ++i) {
        parked.gameObject().getComponent<tl::RigidBody>()->addForce(Vec3(0.f));
        steps(1);
    }
    EXPECT_LT(glm::length(at(parked) - rest), 0.01f);
    EXPECT_GT(at(climber).z - start.z, 2.f);
    EXPECT_GT(at(climber).y - start.y, 0.25f);
    EXPECT_GT(upright(climber), 0.95f);
}

TEST_F(VehicleTest, TheSpawnNotificationCarriesTheControllerAndTheLookupIsInSceneOrder) {
    std::vector<tl::VehicleController*> heard;
    auto token = tl::playerVehicleSpawned().subscribe(
        [&](tl::VehicleController& v) { heard.push_back(&v); });
    tl::VehicleController& a = vehicle("A", {0.f, 0.f, 0.f}, kCar);
    tl::VehicleController& b = vehicle("B", {6.f, 0.f, 0.f}, kCar);
    EXPECT_EQ(heard, (std::vector<tl::VehicleController*>{&a, &b}));
    b.gameObject().setActive(false);
    std::vector<tl::VehicleController*> active;
    tl::VehicleController::activeControllers(active);
    EXPECT_EQ(active, (std::vector<tl::VehicleController*>{&a}));
    b.gameObject().setActive(true);  // spawned again
    tl::VehicleController::activeControllers(active);
    EXPECT_EQ(active, (std::vector<tl::VehicleController*>{&a, &b}));
    EXPECT_EQ(heard.size(), 3u);
    tl::playerVehicleSpawned().unsubscribe(token);
    b.gameObject().setActive(false);
    b.gameObject().setActive(true);
    EXPECT_EQ(heard.size(), 3u);
}

TEST_F(VehicleTest, AVehicleWithoutBodyOrWheelsSaysSoOnce) {
    tl::GameObject& bare = object("Bare");
    bare.addComponent<tl::VehicleController>();
    tl::GameObject& wheelless = box("Wheelless", {5.f, 5.f, 0.f});
    body(wheelless);
    wheelless.addComponent<tl::VehicleController>();
    steps(20);
    int warnings = 0;
    for (const std::string& l : logLines())
        warnings += l.find("VehicleController on /") != std::string::npos;
    EXPECT_EQ(warnings, 2);
}

}  // namespace
}  // namespace physics_test
