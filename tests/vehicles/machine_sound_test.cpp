// A working machine's sound costs no allocation a frame: the engine following the speed, the
// hydraulics a moving joint, the music its ducking.
#include <gtest/gtest.h>

#include "platform/audio/audio.h"
#include "platform/packages/vehicle_controller.h"
#include "platform/scene/game_object.h"
#include "platform/scene/transform.h"
#include "support/allocation_count.h"
#include "support/scene_fixture.h"
#include "vehicles/MachineSound.h"

namespace {

// One scene supplies constant gas and steering, while the test turns the arm by hand; a warm-up
// run gets both sounds playing before an equal run is measured for allocations.
class MachineSoundTest : public testing_support::GameSceneTest {};

// The truck starts resting on its wheels: the ground's top is at 0, and each wheel centre is at 1
// - 0.55 = 0.45, exactly its radius.
constexpr const char* kYard = R"(scene: Yard
objects:
  - name: Ground
    position: [0, -0.5, 0]
    components:
      - {type: BoxCollider, size: [400, 1, 400]}
  - name: Music
    components:
      - {type: AudioSource, clip: music, loop: true, playOnAwake: true}
      - type: MusicDucking
  - name: Truck
    position: [0, 1, 0]
    components:
      - {type: RigidBody, mass: 6000}
      - {type: VehicleController, canControl: true, gasInput: 0.6, steerInput: 0.5, maxSpeed: 11}
      - {type: MachineSound, joints: [/Truck/Arm]}
    children:
      - name: Arm
        position: [0, 1, 0]
      - name: Body
        components:
          - {type: BoxCollider, size: [2.2, 1.4, 5]}
      - {name: FL, position: [-1.1, -0.55, 1.7], components: [{type: VehicleWheel, radius: 0.45, steer: true}]}
      - {name: FR, position: [1.1, -0.55, 1.7], components: [{type: VehicleWheel, radius: 0.45, steer: true}]}
      - {name: RL, position: [-1.1, -0.55, -1.7], components: [{type: VehicleWheel, radius: 0.45}]}
      - {name: RR, position: [1.1, -0.55, -1.7], components: [{type: VehicleWheel, radius: 0.45}]}
)";

TEST_F(MachineSoundTest, ADrivingMachineWithAMovingJointAllocatesNothingAFrame) {
    loadText(kYard);
    auto& sound = component<game::MachineSound>("/Truck");
    tl::Transform& arm = at("/Truck/Arm").transform();
    float angle = 0.f;
    // The angle is captured by reference, so a second call continues the turn: 120 frames at 0.5
    // degrees reach 60, the next 120 reach 120. Setting it before each frame gives every update a
    // fresh change to detect.
    auto turnArmAndRun = [&](int n) {
        for (int i = 0; i < n; ++i) {
            angle += 0.5f;
            arm.setLocalEulerAngles({0.f, angle, 0.f});
            frames(1);
        }
    };
    // Runs outside the count, so allocations made only while starting up are not charged to the
    // steady frames.
    turnArmAndRun(120);
    // Fatal checks, because a zero count would prove nothing if either source were silent.
    ASSERT_TRUE(sound.engineSound->isPlaying());
    ASSERT_TRUE(sound.hydraulicSound->isPlaying());
    const float pitchBefore = sound.engineSound->pitch;
    // Counts whole frames, so an allocation elsewhere in the frame would fail this too.
    EXPECT_EQ(testing_support::allocationsDuring([&] { turnArmAndRun(120); }), 0);
    EXPECT_GT(sound.engineSound->pitch, pitchBefore);  // still gathering speed
    EXPECT_TRUE(sound.hydraulicSound->isPlaying());
}

}  // namespace
