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
#include "vehicles/HumanController.h"

namespace {

using tl::Vec3;

enum class Drive { Wheels, Tracks, None };

struct Prefab {
    const char* file;  // under scenes/prefabs/
    const char* root;
    Drive drive;
    float minKmh, maxKmh;  // top speed on flat ground
};

// Tracked machines a few km/h, the wheeled working machines tens at most, the truck fastest.
const Prefab kPrefabs[] = {
    {"Excavator", "/Excavator", Drive::Tracks, 3.f, 7.f},
    {"CompactExcavator", "/CompactExcavator", Drive::Tracks, 3.f, 6.f},
    {"TreeCutterExcavator", "/TreeCutterExcavator", Drive::Tracks, 3.f, 7.f},
    {"GrappleExcavator", "/GrappleExcavator", Drive::Wheels, 12.f, 25.f},
    {"WheelLoader", "/WheelLoader", Drive::Wheels, 15.f, 28.f},
    {"Forklift", "/Forklift", Drive::Wheels, 10.f, 18.f},
    {"TrailerTruck", "/TrailerTruck", Drive::Wheels, 40.f, 60.f},
    {"TowerCrane", "/TowerCrane", Drive::None, 0.f, 0.f},
    {"WoodCutter", "/WoodCutter", Drive::None, 0.f, 0.f},
    {"Worker", "/Worker", Drive::None, 0.f, 0.f},
};

const Prefab& prefab(std::string_view file) {
    for (const Prefab& p : kPrefabs)
        if (p.file == file) return p;
    throw std::runtime_error("no prefab " + std::string(file));
}

class MachinePrefabs : public testing_support::GameSceneTest {
protected:
    // Loads the prefab as the only scene, then lays a 1 km ground slab under it, its top
    // through the origin, tilted about x (positive tilts rise towards -z); the machine stands
    // on it turned by `yaw` about the slope's normal.
    void load(const Prefab& p, float tilt = 0.f, float yaw = 0.f) {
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
        ground.addComponent<tl::BoxCollider>()->size = {1000.f, 1.f, 1000.f};
        root_ = &at(p.root);
        // Set on the slope, a hand's breadth above it, to settle on its own.
        root_->transform().setRotation(ground.transform().rotation() * tl::angleAxis(yaw, tl::kUp));
        root_->transform().setPosition(root_->transform().position() + Vec3(0.f, 0.05f, 0.f));
    }
    void steps(int n) { frames(n, 0.02); }
    tl::Transform& root() { return root_->transform(); }
    tl::VehicleController& vehicle() { return *root_->getComponent<tl::VehicleController>(); }
    float yaw() { return tl::normalizedAngle(root().eulerAngles().y); }

    // Frames of 0.02 s for `seconds`; the least `up.y` of the root seen meanwhile. Awake, the
    // machine's body is kept from falling asleep (as a working arm or a bump keeps it).
    float run(float seconds, bool awake = false) {
        float least = 1.f;
        tl::RigidBody* body = root_->getComponent<tl::RigidBody>();
        for (int i = 0; i < static_cast<int>(seconds / 0.02f + 0.5f); ++i) {
            if (awake && body) body->addForce(Vec3(0.f));
            steps(1);
            least = std::min(least, root().up().y);
        }
        return least;
    }

    tl::GameObject* root_ = nullptr;
    tl::GameObject* ground_ = nullptr;
};

TEST_F(MachinePrefabs, AtRestWithoutInputTheyStayPutOnFlatGroundAndOnAGentleSlope) {
    // Flat; facing down and up an 8 degree slope; standing across it.
    const float poses[][2] = {{0.f, 0.f}, {8.f, 0.f}, {-8.f, 0.f}, {8.f, 90.f}};
    for (const Prefab& p : kPrefabs) {
        for (auto [tilt, yaw] : poses) {
            SCOPED_TRACE(std::string(p.file) + " tilt " + std::to_string(tilt) + " yaw " +
                         std::to_string(yaw));
            load(p, tilt, yaw);
            run(3.f);  // lands on its wheels and settles
            Vec3 rest = root().position();
            float least = run(10.f, true);
            float moved = glm::length(root().position() - rest);
            Vec3 normal = ground_->transform().up();
            float across = glm::length(root().position() - rest -
                                       normal * glm::dot(root().position() - rest, normal));
            std::printf(
                "[ figures  ] %-19s tilt %+3.0f yaw %2.0f: moved %.4f m in 10 s at rest "
                "(%.4f m along the ground)\n",
                p.file, tilt, yaw, moved, across);
            // Along the ground it holds; what is left is the suspension's bobbing while the
            // body is kept awake (the wheels' rays see the ground within a few millimetres).
            EXPECT_LT(across, tilt == 0.f ? 0.01f : 0.015f);
            EXPECT_LT(moved, 0.025f);
            EXPECT_GT(least, std::cos(glm::radians(std::abs(tilt) + 6.f)));  // leans, stays up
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
        run(p.minKmh > 30.f ? 25.f : 15.f);
        float kmh = v.forwardSpeed() * 3.6f;
        std::printf("[ figures  ] %-18s top speed %.1f km/h\n", p.file, kmh);
        EXPECT_GT(kmh, p.minKmh);
        EXPECT_LT(kmh, p.maxKmh);
        Vec3 went = root().position() - start;
        EXPECT_GT(went.z, 0.5f * v.forwardSpeed() * 15.f);
        EXPECT_LT(std::abs(went.x), 0.05f * went.z);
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

// What the game's components and triggers look for on each machine.
TEST_F(MachinePrefabs, TheReferencedPartsCarryTheirTagsAndColliders) {
    struct Part {
        const char* file;
        const char* path;
        const char* tag;  // nullptr: any
        enum { Solid, Trigger, Nothing } collider;
    };
    const Part parts[] = {
        {"Excavator", "/Excavator/Body/Boom/Arm/Bucket", "Hand", Part::Solid},
        {"CompactExcavator", "/CompactExcavator/Body/Boom/Frame/ArmMount/Arm/Frame/Bucket/Frame",
         "Hand", Part::Solid},
        {"TreeCutterExcavator", "/TreeCutterExcavator/Body/Boom/Arm/CutterHead/Saw", "TreeCutter",
         Part::Trigger},
        {"GrappleExcavator", "/GrappleExcavator/Body/Boom/Arm/Grapple/Jaw", "Hand", Part::Trigger},
        {"Forklift", "/Forklift/Mast/Carriage/ForkTrigger", nullptr, Part::Trigger},
        // The trigger volumes find the machine two and three levels above these colliders.
        {"WheelLoader", "/WheelLoader/Frame/Hull", "Loader", Part::Solid},
        {"TrailerTruck", "/TrailerTruck/Tractor/Cab/CabBody", "Player", Part::Solid},
        {"TowerCrane", "/TowerCrane/Slewing/Trolley/Hook", nullptr, Part::Solid},
        {"WoodCutter", "/WoodCutter/tree", nullptr, Part::Solid},
        {"Worker", "/Worker", "HumanPlayer", Part::Solid},
    };
    for (const Part& part : parts) {
        SCOPED_TRACE(part.path);
        load(prefab(part.file));
        tl::GameObject& o = at(part.path);
        if (part.tag) {
            EXPECT_EQ(o.tag(), part.tag);
        }
        std::vector<tl::Collider*> colliders;
        for (const auto& c : o.components())
            if (auto* collider = dynamic_cast<tl::Collider*>(c.get()))
                colliders.push_back(collider);
        ASSERT_EQ(colliders.size(), 1u);
        EXPECT_EQ(colliders[0]->isTrigger, part.collider == Part::Trigger);
    }
}

// The joint controllers step a joint by adding to one of its local Euler angles and read it
// back normalised; that holds only where the read-back keeps that angle (x beyond +-90 comes
// back as 180 - x with y and z turned half round).
TEST_F(MachinePrefabs, EachJointStepsAboutItsOwnAxis) {
    struct Joint {
        const char* file;
        const char* path;
        int axis;  // 0 x, 1 y, 2 z
        // The way a + step turns it about that axis: the compact's joints are authored turned
        // over, so + raises and opens them as it does the big excavator's.
        float sense = 1.f;
    };
    const Joint joints[] = {
        {"Excavator", "/Excavator/Body", 1},
        {"Excavator", "/Excavator/Body/Boom", 2},
        {"Excavator", "/Excavator/Body/Boom/Arm", 2},
        {"Excavator", "/Excavator/Body/Boom/Arm/Bucket", 2},
        {"CompactExcavator", "/CompactExcavator/Body/Boom", 0, -1.f},
        {"CompactExcavator", "/CompactExcavator/Body/Boom/Frame/ArmMount/Arm", 0, -1.f},
        {"CompactExcavator", "/CompactExcavator/Body/Boom/Frame/ArmMount/Arm/Frame/Bucket", 0,
         -1.f},
        {"TreeCutterExcavator", "/TreeCutterExcavator/Body", 1},
        {"TreeCutterExcavator", "/TreeCutterExcavator/Body/Boom", 2},
        {"TreeCutterExcavator", "/TreeCutterExcavator/Body/Boom/Arm", 2},
        {"GrappleExcavator", "/GrappleExcavator/Body", 1},
        {"GrappleExcavator", "/GrappleExcavator/Body/Boom", 2},
        {"GrappleExcavator", "/GrappleExcavator/Body/Boom/Arm", 2},
        {"GrappleExcavator", "/GrappleExcavator/Body/Boom/Arm/Grapple", 2},
        {"TowerCrane", "/TowerCrane/Slewing", 1},
    };
    for (const Joint& j : joints) {
        SCOPED_TRACE(j.path);
        load(prefab(j.file));
        tl::Transform& t = at(j.path).transform();
        Vec3 pivot = t.position();
        tl::Quat before = t.localRotation();
        float start = tl::normalizedAngle(t.localEulerAngles()[j.axis]);
        Vec3 e = t.localEulerAngles();
        e[j.axis] += 2.f;
        t.setLocalEulerAngles(e);
        // The step turns the joint about its own axis (the body: about the vertical), the
        // way of its sense, and the angle reads back two degrees on.
        Vec3 axis(0.f);
        axis[j.axis] = j.sense;
        tl::Quat turn = tl::angleAxis(2.f, axis);
        tl::Quat expected = j.axis == 1 ? turn * before : before * turn;
        EXPECT_GT(std::abs(glm::dot(t.localRotation(), expected)), 0.99999f);
        EXPECT_NEAR(tl::normalizedAngle(t.localEulerAngles()[j.axis]), start + 2.f, 0.01f);
        EXPECT_LT(glm::length(t.position() - pivot), 1e-4f);  // turns at its pivot
    }
}

TEST_F(MachinePrefabs, TheJointsStartWithinTheirTravel) {
    load(prefab("TowerCrane"));
    float trolley = at("/TowerCrane/Slewing/Trolley").transform().localPosition().z;
    EXPECT_GE(trolley, 3.f);
    EXPECT_LE(trolley, 55.f);
    auto* hook = at("/TowerCrane/Slewing/Trolley/Hook").getComponent<tl::RigidBody>();
    ASSERT_TRUE(hook);
    EXPECT_TRUE(hook->isKinematic);

    load(prefab("Forklift"));
    float carriage = at("/Forklift/Mast/Carriage").transform().localPosition().y;
    EXPECT_GE(carriage, -0.2f);
    EXPECT_LE(carriage, 2.2f);

    // The saw's carriage and blade: the blade is the carriage's first child, the log "tree"
    // a child of the machine, dust and blocks hidden until a cut.
    load(prefab("WoodCutter"));
    tl::Transform& cutter = at("/WoodCutter/SawFrame/Cutter").transform();
    ASSERT_FALSE(cutter.children().empty());
    EXPECT_EQ(cutter.children()[0]->gameObject().name(), "Blade");
    for (const char* hidden : {"/WoodCutter/SawFrame/Cutter/Dust", "/WoodCutter/WoodenBlocks1",
                               "/WoodCutter/WoodenBlocks2"})
        EXPECT_FALSE(at(hidden).activeSelf()) << hidden;
    // The blade goes down into the log and comes up clear of it.
    tl::Transform& blade = at("/WoodCutter/SawFrame/Cutter/Blade").transform();
    float logTop = at("/WoodCutter/tree").transform().position().y + 0.3f;
    EXPECT_GT(blade.position().y, logTop);
    blade.setLocalPosition({0.001196633f, 0.0088f, -0.0009198475f});
    EXPECT_LT(blade.position().y, logTop - 0.1f);

    load(prefab("Worker"));
    auto* body = at("/Worker").getComponent<tl::RigidBody>();
    EXPECT_EQ(body->constraints,
              tl::Constraints::FreezeRotationX | tl::Constraints::FreezeRotationZ);
    EXPECT_TRUE(at("/Worker").getComponent<tl::CapsuleCollider>());
}

TEST_F(MachinePrefabs, TheWorkersClipsMoveItsLimbs) {
    load(prefab("Worker"));
    // The clips on their own: the worker's stick control would set "Walk" from the (idle) stick.
    at("/Worker").getComponent<game::HumanController>()->setEnabled(false);
    auto& person = *at("/Worker").getComponent<tl::Animator>();
    tl::Transform& legLeft = at("/Worker/Hips/LegLeft").transform();
    tl::Transform& armRight = at("/Worker/Hips/Torso/ArmRight").transform();
    tl::Transform& hips = at("/Worker/Hips").transform();
    auto pitch = [](tl::Transform& t) { return tl::normalizedAngle(t.localEulerAngles().x); };
    // How high a hanging limb points: -1 straight down, 1 straight up.
    auto lift = [](tl::Transform& t) { return (t.localRotation() * Vec3(0.f, -1.f, 0.f)).y; };
    frames(10);
    EXPECT_EQ(person.currentState(), "Stand");
    EXPECT_NEAR(pitch(legLeft), 0.f, 1.f);

    person.setBool("Walk", true);
    person.setBool("Stand", false);
    frames(1);
    float swing = 0.f;
    for (int i = 0; i < 60; ++i) {  // one stride
        frames(1);
        swing = std::max(swing, std::abs(pitch(legLeft)));
    }
    EXPECT_EQ(person.currentState(), "Walk");
    EXPECT_GT(swing, 20.f);

    person.setBool("Walk", false);
    person.setBool("AxeSwing", true);
    float raised = -1.f, forward = 0.f;
    for (int i = 0; i < 72; ++i) {
        frames(1);
        if (lift(armRight) > raised) {
            raised = lift(armRight);
            forward = (armRight.localRotation() * Vec3(0.f, -1.f, 0.f)).z;
        }
    }
    EXPECT_EQ(person.currentState(), "AxeSwing");
    EXPECT_GT(raised, 0.8f);  // overhead
    EXPECT_GT(forward, 0.f);  // in front, not behind

    person.setBool("AxeSwing", false);
    person.setBool("Stand", true);
    frames(2);
    EXPECT_EQ(person.currentState(), "Stand");
    person.setTrigger("Hammer");
    frames(15);
    EXPECT_EQ(person.currentState(), "Hammer");
    EXPECT_GT(lift(armRight), 0.f);  // raised for the strike
    frames(40);
    EXPECT_EQ(person.currentState(), "Stand");

    person.setTrigger("Sit");
    frames(60);
    EXPECT_EQ(person.currentState(), "Sit");
    EXPECT_LT(hips.localPosition().y, 0.6f);
    EXPECT_NEAR(pitch(legLeft), -90.f, 2.f);
}

// The loader tips its bucket once its animator is enabled, the grapple's fingers close and
// open on their bools, and the saw's animator runs the carriage over the log.
TEST_F(MachinePrefabs, TheMachinesAnimatorsPlay) {
    auto downwards = [](tl::Transform& t) { return (t.rotation() * tl::kForward).y; };

    load(prefab("WheelLoader"));
    run(1.f);
    auto& tipping = *at("/WheelLoader").getComponent<tl::Animator>();
    tl::Transform& bucket = at("/WheelLoader/LiftArms/Bucket").transform();
    EXPECT_FALSE(tipping.enabled());
    float level = downwards(bucket), height = bucket.position().y;
    tipping.setEnabled(true);
    run(3.f);
    EXPECT_LT(downwards(bucket), level - 0.8f);     // its mouth turned towards the ground
    EXPECT_GT(bucket.position().y, height + 0.5f);  // lifted first

    load(prefab("GrappleExcavator"));
    auto& fingers =
        *at("/GrappleExcavator/Body/Boom/Arm/Grapple/Fingers").getComponent<tl::Animator>();
    tl::Transform& tine =
        at("/GrappleExcavator/Body/Boom/Arm/Grapple/Fingers/FingerFront").transform();
    frames(60);
    float open = tl::normalizedAngle(tine.localEulerAngles().z);
    fingers.setBool("Close", true);
    fingers.setBool("Open", false);
    frames(60);
    float closed = tl::normalizedAngle(tine.localEulerAngles().z);
    EXPECT_LT(closed, open - 20.f);
    fingers.setBool("Open", true);
    fingers.setBool("Close", false);
    frames(60);
    EXPECT_NEAR(tl::normalizedAngle(tine.localEulerAngles().z), open, 1.f);

    load(prefab("WoodCutter"));
    auto& saw = *at("/WoodCutter").getComponent<tl::Animator>();
    tl::Transform& cutter = at("/WoodCutter/SawFrame/Cutter").transform();
    EXPECT_FALSE(saw.enabled());
    float parked = cutter.position().z;
    frames(60);
    EXPECT_EQ(cutter.position().z, parked);
    saw.setEnabled(true);
    frames(240);  // half a pass: over the whole log
    EXPECT_GT(cutter.position().z - parked, 5.f);
}

}  // namespace
