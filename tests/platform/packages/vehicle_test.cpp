// Vehicle physics: the machines drive, brake, steer and hold; inputs apply only under
// control; the spawn notification and the lookup of controllers.
#include <gtest/gtest.h>

#include "../physics/physics_scene.h"
#include "platform/packages/vehicle_controller.h"

namespace physics_test {
namespace {

using tl::Machine;
using tl::Vec3;

class VehicleTest : public PhysicsTest {
protected:
    // A 4 x 1.2 x 2 chassis of `mass` kg whose wheels (radius 0.45) touch y = 0 at rest.
    tl::VehicleController& vehicle(std::string name, Vec3 at, Machine machine, float mass = 2000.f,
                                   float yaw = 0.f) {
        tl::GameObject& root = object(std::move(name));
        root.transform().setPosition(at + Vec3(0.f, 1.f, 0.f));
        root.transform().setEulerAngles({0.f, yaw, 0.f});
        tl::GameObject& hull = object("Hull");
        hull.transform().setParent(&root.transform(), false);
        hull.addComponent<tl::BoxCollider>()->size = {2.f, 1.2f, 4.f};
        for (float x : {-1.1f, 1.1f})
            for (float z : {-1.4f, 1.4f}) {
                tl::GameObject& w = object("Wheel");
                w.transform().setParent(&root.transform(), false);
                w.transform().setLocalPosition({x, -0.55f, z});
                auto* wheel = w.addComponent<tl::VehicleWheel>();
                wheel->radius = 0.45f;
                wheel->steer = machine == Machine::Forklift ? z < 0.f : z > 0.f;
                wheel->handbrake = z < 0.f;
            }
        tl::RigidBody& rb = body(root, mass);
        rb.centerOfMass = {0.f, -0.4f, 0.f};
        auto* v = root.addComponent<tl::VehicleController>();
        v->setMachine(machine);
        return *v;
    }
    Vec3 at(tl::VehicleController& v) { return v.transform().position(); }
    float upright(tl::VehicleController& v) { return v.transform().up().y; }
};

TEST_F(VehicleTest, EachMachineAcceleratesForwardThenBrakesToAStop) {
    ground();
    const Machine machines[] = {
        Machine::Car,          Machine::Loader,           Machine::Forklift,
        Machine::TrailerTruck, Machine::CompactExcavator, Machine::TreeExcavator};
    float x = -15.f;
    for (Machine m : machines) {
        SCOPED_TRACE(static_cast<int>(m));
        tl::VehicleController& v = vehicle("Machine", {x, 0.f, -15.f}, m);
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
    tl::VehicleController& v = vehicle("Truck", {0.f, 0.f, 0.f}, Machine::TrailerTruck);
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
    tl::VehicleController& v = vehicle("Loader", {0.f, 0.f, 0.f}, Machine::Loader);
    tl::VehicleController& f = vehicle("Forklift", {8.f, 0.f, 0.f}, Machine::Forklift);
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
    tl::VehicleController& v = vehicle("Truck", {0.f, 0.f, 0.f}, Machine::TrailerTruck);
    steps(50);
    v.gameObject().getComponent<tl::RigidBody>()->freezeAll();
    v.canControl = true;
    v.gasInput = 1.f;
    Vec3 parked = at(v);
    steps(100);
    EXPECT_LT(glm::length(at(v) - parked), 1e-4f);
}

TEST_F(VehicleTest, GentleSlopesHoldAParkedMachineAndCanBeClimbed) {
    ground(-8.f);  // rises towards +z
    tl::VehicleController& parked = vehicle("Parked", {-6.f, 0.f, 0.f}, Machine::Loader);
    tl::VehicleController& climber = vehicle("Climber", {6.f, 0.f, 0.f}, Machine::TreeExcavator);
    for (auto* v : {&parked, &climber})
        v->transform().setPosition(v->transform().position() + Vec3(0.f, 0.3f, 0.f));
    steps(100);
    Vec3 rest = at(parked);
    Vec3 start = at(climber);
    climber.canControl = true;
    climber.gasInput = 1.f;
    steps(200);
    EXPECT_LT(glm::length(at(parked) - rest), 0.05f);
    EXPECT_GT(at(climber).z - start.z, 2.f);
    EXPECT_GT(at(climber).y - start.y, 0.25f);
    EXPECT_GT(upright(climber), 0.95f);
}

TEST_F(VehicleTest, TheSpawnNotificationCarriesTheControllerAndTheLookupIsInSceneOrder) {
    std::vector<tl::VehicleController*> heard;
    auto token = tl::playerVehicleSpawned().subscribe(
        [&](tl::VehicleController& v) { heard.push_back(&v); });
    tl::VehicleController& a = vehicle("A", {0.f, 0.f, 0.f}, Machine::Car);
    tl::VehicleController& b = vehicle("B", {6.f, 0.f, 0.f}, Machine::Car);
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
