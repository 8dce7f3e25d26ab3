// The driving bridge: which vehicles take the stick, and what they are given.
#include <gtest/gtest.h>

#include "platform/packages/vehicle_controller.h"
#include "support/scene_fixture.h"
#include "vehicles/CarControls.h"

namespace {

// Every vehicle starts with marker inputs (0.25) so that an untouched one shows. Later and
// LaterAi stand inactive; the bridge is enabled after the others are running, as the level
// setup does it.
std::string vehicle(const std::string& name, const std::string& flags, bool active = true) {
    return "  - name: " + name + "\n    active: " + (active ? "true" : "false") +
           "\n    components:\n      - {type: VehicleController, " + flags +
           ", gasInput: 0.25, brakeInput: 0.25, steerInput: 0.25, handbrakeInput: 0.25,"
           " boostInput: 0.25}\n";
}

const std::string kScene =
    "objects:\n" + vehicle("First", "canControl: true") + vehicle("Second", "canControl: true") +
    vehicle("Parked", "canControl: false") + vehicle("Ai", "canControl: true, aiDriven: true") +
    vehicle("Later", "canControl: true", false) +
    vehicle("LaterAi", "canControl: true, aiDriven: true", false) + R"(
  - name: Controls
    active: false
    components:
      - type: CarControls
        steer: Horizontal
        gas_brake: Vertical
        handbrake: Handbrake
        steeringWheelInput: 0.125
        gyroInput: 0.0625
)";

class CarControlsTest : public testing_support::GameSceneTest {
protected:
    void SetUp() override {
        loadText(kScene);
        frames(1);
        at("/Controls").setActive(true);
    }
    tl::VehicleController& car(const std::string& name) {
        return component<tl::VehicleController>("/" + name);
    }
    game::CarControls& bridge() { return component<game::CarControls>("/Controls"); }
    void stick(float gasBrake, float steer, float handbrake) {
        engine.input().setAxis("Vertical", gasBrake);
        engine.input().setAxis("Horizontal", steer);
        engine.input().setAxis("Handbrake", handbrake);
        frames(1);
    }
    // Whether the vehicle holds exactly these inputs.
    static bool holds(const tl::VehicleController& v, float gas, float brake, float steer,
                      float handbrake, float boost) {
        return v.gasInput == gas && v.brakeInput == brake && v.steerInput == steer &&
               v.handbrakeInput == handbrake && v.boostInput == boost;
    }
    static bool untouched(const tl::VehicleController& v) {
        return holds(v, 0.25f, 0.25f, 0.25f, 0.25f, 0.25f);
    }
};

TEST_F(CarControlsTest, EveryControlledVehicleTakesTheSameInputsAndNoOtherIsTouched) {
    struct Case {
        float axis, gas, brake;
    };
    const Case cases[] = {
        {-1.f, -1.f, 1.f},     // fully back: negative gas passes through, full brake
        {1.f, 1.f, 0.f},       // fully forward
        {-0.5f, -0.5f, 0.5f},  // partial values pass as they are
        {0.f, 0.f, 0.f},
    };
    for (const Case& c : cases) {
        stick(c.axis, 0.5f, 1.f);
        EXPECT_EQ(bridge().gasInput, c.gas);
        EXPECT_EQ(bridge().brakeInput, c.brake);
        // Steering adds the two extra terms the scene gives.
        for (const char* name : {"First", "Second"})
            EXPECT_TRUE(holds(car(name), c.gas, c.brake, 0.5f + 0.125f + 0.0625f, 1.f, 1.f))
                << name << " at " << c.axis;
        EXPECT_TRUE(untouched(car("Parked")));
        EXPECT_TRUE(untouched(car("Ai")));
    }
}

TEST_F(CarControlsTest, AVehicleLeavingThePlayersHandsKeepsItsLastInputs) {
    stick(1.f, -1.f, 0.f);
    car("First").canControl = false;
    stick(-1.f, 1.f, 1.f);
    EXPECT_TRUE(holds(car("First"), 1.f, 0.f, -1.f + 0.125f + 0.0625f, 0.f, 1.f));
    EXPECT_TRUE(holds(car("Second"), -1.f, 1.f, 1.f + 0.1875f, 1.f, 1.f));
}

TEST_F(CarControlsTest, ALaterVehicleIsDrivenOnceAPlayerVehicleIsAnnounced) {
    EXPECT_EQ(bridge().carControllers.size(), 4u);  // the running ones, in scene order
    EXPECT_EQ(bridge().carControllers.front(), &car("First"));

    // An AI vehicle coming to life refreshes nothing: it stays out of the list even once it
    // is no longer AI-driven.
    at("/LaterAi").setActive(true);
    car("LaterAi").aiDriven = false;
    stick(1.f, 0.f, 0.f);
    EXPECT_TRUE(untouched(car("LaterAi")));
    EXPECT_EQ(bridge().carControllers.size(), 4u);

    // A player vehicle coming to life refreshes the list, which takes in both.
    at("/Later").setActive(true);
    stick(1.f, 0.f, 0.f);
    EXPECT_EQ(bridge().carControllers.size(), 6u);
    EXPECT_EQ(car("Later").gasInput, 1.f);
    EXPECT_EQ(car("LaterAi").gasInput, 1.f);
}

TEST_F(CarControlsTest, TheBridgeHearsAnnouncementsExactlyWhileEnabled) {
    EXPECT_EQ(tl::playerVehicleSpawned().subscriberCount(), 1u);
    bridge().setEnabled(false);
    EXPECT_EQ(tl::playerVehicleSpawned().subscriberCount(), 0u);
    at("/Later").setActive(true);
    stick(1.f, 0.f, 0.f);
    EXPECT_TRUE(untouched(car("Later")));
    EXPECT_TRUE(untouched(car("First")));  // a disabled bridge writes nothing
    // Enabling it again takes in what is running now.
    bridge().setEnabled(true);
    EXPECT_EQ(tl::playerVehicleSpawned().subscriberCount(), 1u);
    stick(1.f, 0.f, 0.f);
    EXPECT_EQ(car("Later").gasInput, 1.f);
    at("/Controls").setActive(false);
    EXPECT_EQ(tl::playerVehicleSpawned().subscriberCount(), 0u);
}

}  // namespace
