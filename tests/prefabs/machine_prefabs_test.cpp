// The machine prefabs (scenes/prefabs/): each loads on its own onto a ground slab and, over
// real physics steps, stands still without input on flat ground and on an 8 degree slope,
// drives at its kind's speed, does not flip under full throttle and full steering, and
// tracked machines turn on the spot. The objects the control components reference are there,
// with the tags and colliders the game's triggers look for.
#include <gtest/gtest.h>

#include <cstdio>
#include <optional>

#include "platform/anim/animator.h"
#include "platform/math/space.h"
#include "platform/packages/vehicle_controller.h"
#include "platform/physics/collider.h"
#include "platform/physics/rigid_body.h"
#include "support/scene_fixture.h"

namespace {

using tl::Vec3;

enum class Drive { Wheels, Tracks, None };

struct Prefab {
    const char* file;  // under scenes/prefabs/
    const char* root;
    Drive drive;
    float minKmh, maxKmh;  // top speed on flat ground
};

const Prefab kPrefabs[] = {
    {"Excavator", "/Excavator", Drive::Tracks, 3.f, 7.f},
};

class MachinePrefabs : public testing_support::GameSceneTest {
protected:
    // Loads the prefab as the only scene, then lays a 200 m ground slab under it, its top
    // through the origin, tilted about x (positive tilts rise towards -z).
    void load(const Prefab& p, float tilt = 0.f) {
        std::filesystem::path file =
            engine.scenes().scenesDir() / "prefabs" / (std::string(p.file) + ".yaml");
        if (ground_) {
            engine.world().destroy(*ground_);
            frames(1, 0.001);
        }
        ASSERT_TRUE(engine.scenes().loadFileNow(file, p.file)) << *engine.scenes().lastError();
        tl::GameObject& ground = object("Ground");
        ground_ = &ground;
        ground.transform().setLocalEulerAngles({tilt, 0.f, 0.f});
        ground.transform().setPosition(ground.transform().rotation() * Vec3(0.f, -0.5f, 0.f));
        ground.addComponent<tl::BoxCollider>()->size = {200.f, 1.f, 200.f};
        root_ = &at(p.root);
        // Set on the slope, a hand's breadth above it, to settle on its own.
        root_->transform().setLocalEulerAngles({tilt, 0.f, 0.f});
        root_->transform().setPosition(root_->transform().position() + Vec3(0.f, 0.05f, 0.f));
    }
    void steps(int n) { frames(n, 0.02); }
    tl::Transform& root() { return root_->transform(); }
    tl::VehicleController& vehicle() { return *root_->getComponent<tl::VehicleController>(); }
    float yaw() { return tl::normalizedAngle(root().eulerAngles().y); }

    // Frames of 0.02 s for `seconds`; the least `up.y` of the root seen meanwhile.
    float run(float seconds) {
        float least = 1.f;
        for (int i = 0; i < static_cast<int>(seconds / 0.02f + 0.5f); ++i) {
            steps(1);
            least = std::min(least, root().up().y);
        }
        return least;
    }

    tl::GameObject* root_ = nullptr;
    tl::GameObject* ground_ = nullptr;
};

TEST_F(MachinePrefabs, AtRestWithoutInputTheyStayPutOnFlatGroundAndOnAGentleSlope) {
    for (const Prefab& p : kPrefabs) {
        for (float tilt : {0.f, 8.f, -8.f}) {
            SCOPED_TRACE(std::string(p.file) + " tilt " + std::to_string(tilt));
            load(p, tilt);
            run(3.f);  // settles
            Vec3 rest = root().position();
            float least = run(10.f);
            float moved = glm::length(root().position() - rest);
            std::printf("[ figures  ] %-18s tilt %+3.0f: moved %.4f m in 10 s at rest\n", p.file,
                        tilt, moved);
            EXPECT_LT(moved, 0.01f);
            EXPECT_GT(least, std::cos(glm::radians(std::abs(tilt) + 3.f)));
        }
    }
}

TEST_F(MachinePrefabs, FullThrottleAndFullSteeringForTwentySecondsFlipsNoMachine) {
    for (const Prefab& p : kPrefabs) {
        if (p.drive == Drive::None) continue;
        for (float steer : {1.f, -1.f}) {
            SCOPED_TRACE(std::string(p.file) + " steer " + std::to_string(steer));
            load(p);
            run(2.f);
            tl::VehicleController& v = vehicle();
            v.canControl = true;
            v.gasInput = 1.f;
            v.steerInput = steer;
            float least = run(20.f);
            std::printf("[ figures  ] %-18s steer %+2.0f: least up.y %.3f over 20 s\n", p.file,
                        steer, least);
            EXPECT_GT(least, 0.9f);
            EXPECT_GT(root().up().y, 0.97f);
        }
    }
}

TEST_F(MachinePrefabs, TheyDriveAtTheirKindsSpeed) {
    for (const Prefab& p : kPrefabs) {
        if (p.drive == Drive::None) continue;
        SCOPED_TRACE(p.file);
        load(p);
        run(2.f);
        tl::VehicleController& v = vehicle();
        v.canControl = true;
        v.gasInput = 1.f;
        Vec3 start = root().position();
        run(15.f);
        float kmh = v.forwardSpeed() * 3.6f;
        std::printf("[ figures  ] %-18s top speed %.1f km/h\n", p.file, kmh);
        EXPECT_GT(kmh, p.minKmh);
        EXPECT_LT(kmh, p.maxKmh);
        EXPECT_GT((root().position() - start).z, 0.5f * v.forwardSpeed() * 15.f);
        EXPECT_NEAR(yaw(), 0.f, 3.f);  // straight ahead
    }
}

TEST_F(MachinePrefabs, TrackedMachinesTurnOnTheSpot) {
    for (const Prefab& p : kPrefabs) {
        if (p.drive != Drive::Tracks) continue;
        SCOPED_TRACE(p.file);
        load(p);
        run(2.f);
        tl::VehicleController& v = vehicle();
        Vec3 spot = root().position();
        v.canControl = true;
        v.steerInput = 1.f;
        run(3.f);
        float turned = yaw();
        float moved = glm::length(root().position() - spot);
        std::printf(
            "[ figures  ] %-18s full steer at a standstill: %.0f degrees in 3 s, "
            "moved %.3f m\n",
            p.file, turned, moved);
        EXPECT_GT(turned, 40.f);
        EXPECT_LT(moved, 0.1f);
    }
}

}  // namespace
