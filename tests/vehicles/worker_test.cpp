// The worker on foot: speed by level, solids that stop it, turning on the spot, and the
// machine's boarding volume that stops its controller.
#include <gtest/gtest.h>

#include "core/Preferences.h"
#include "platform/anim/animator.h"
#include "platform/physics/rigid_body.h"
#include "support/scene_fixture.h"
#include "vehicles/HumanController.h"

namespace {

// The worker stands at the origin, facing +Z, its origin at its feet. Obstacles are added by
// each test; all of them start inactive.
const char* kScene = R"(
objects:
  - name: Ground
    position: [0, -0.5, 0]
    components: [{type: BoxCollider, size: [100, 1, 100]}]
  - name: Worker
    tag: HumanPlayer
    components:
      - {type: RigidBody, mass: 70, constraints: [rotationX, rotationZ]}
      - {type: CapsuleCollider, radius: 0.35, height: 1.8, center: [0, 0.9, 0]}
      - type: Animator
      - {type: HumanController, turnSpeed: 90}
  - name: Wall
    active: false
    position: [0, 1.5, 3]
    components: [{type: BoxCollider, size: [10, 3, 0.5]}]
  - name: Pole
    active: false
    position: [0.3, 1.5, 3]
    components: [{type: CapsuleCollider, radius: 0.1, height: 3}]
  - name: Machine
    active: false
    position: [0, 1, 3.5]
    components:
      - {type: RigidBody, mass: 5000}
      - {type: BoxCollider, size: [3, 2, 2]}
  - name: Slope
    active: false
    position: [0, 1.5, 3]
    rotation: [0, 45, 0]
    components: [{type: BoxCollider, size: [20, 3, 0.5]}]
  - name: Boarding
    active: false
    position: [0, 1, 3]
    components:
      - {type: BoxCollider, isTrigger: true, size: [4, 2, 1]}
      - {type: PlayerDetection, EnterV_Button: /EnterButton}
  - name: EnterButton
    active: false
)";

class WorkerTest : public testing_support::GameSceneTest {
protected:
    void SetUp() override {
        loadText(kScene);
        frames(30);  // settles on the ground
    }
    tl::Transform& worker() { return at("/Worker").transform(); }
    game::HumanController& controller() { return component<game::HumanController>("/Worker"); }
    tl::Animator& animator() { return component<tl::Animator>("/Worker"); }
    tl::RigidBody& body() { return component<tl::RigidBody>("/Worker"); }
    void hold(float vertical, float horizontal = 0.f) {
        engine.input().setAxis("Vertical", vertical);
        engine.input().setAxis("Horizontal", horizontal);
    }
    tl::Vec3 flat(tl::Vec3 v) { return {v.x, 0.f, v.z}; }
};

TEST_F(WorkerTest, WalksAtFourInTheFirstLevelAndAtTwoInEveryOther) {
    const std::pair<int, float> cases[] = {{1, 4.f}, {2, 2.f}, {7, 2.f}};
    for (auto [level, speed] : cases) {
        game::Preferences::Instance().Level(level);
        worker().setPosition({0.f, 0.f, 0.f});
        frames(10);
        tl::Vec3 from = worker().position();
        hold(1.f);
        frames(60);  // one second
        EXPECT_EQ(controller().moveSpeed, speed);
        EXPECT_NEAR(glm::distance(flat(worker().position()), flat(from)), speed, 1e-3f)
            << "level " << level;
        EXPECT_NEAR(worker().position().z - from.z, speed, 1e-3f);  // forwards
        EXPECT_TRUE(animator().getBool("Walk"));
        EXPECT_FALSE(animator().getBool("Stand"));
        from = worker().position();
        hold(-1.f);
        frames(30);
        EXPECT_NEAR(worker().position().z - from.z, -speed / 2.f, 1e-3f);  // backwards
        hold(0.f);
        frames(1);
        EXPECT_FALSE(animator().getBool("Walk"));
        EXPECT_TRUE(animator().getBool("Stand"));
    }
}

TEST_F(WorkerTest, SolidsStopItAndItSlidesAlongAWallItMeetsAtAnAngle) {
    game::Preferences::Instance().Level(1);
    // How far the worker's capsule (radius 0.35) is from the obstacle; negative inside it.
    struct Case {
        const char* obstacle;
        float (*clearance)(tl::Vec3 worker);
    };
    const Case cases[] = {
        {"Wall", [](tl::Vec3 w) { return 2.75f - (w.z + 0.35f); }},
        {"Machine", [](tl::Vec3 w) { return 2.5f - (w.z + 0.35f); }},
        // Thin and off the worker's centre line: it slides round it.
        {"Pole",
         [](tl::Vec3 w) { return glm::distance(tl::Vec2(w.x, w.z), tl::Vec2(0.3f, 3.f)) - 0.45f; }},
    };
    for (const Case& c : cases) {
        worker().setPosition({0.f, 0.f, 0.f});
        worker().setRotation(tl::identityRotation());
        at(std::string("/") + c.obstacle).setActive(true);
        frames(5);
        hold(1.f);
        float closest = 1e9f;
        for (int i = 0; i < 90; ++i) {
            frames(1);
            closest = std::min(closest, c.clearance(worker().position()));
        }
        hold(0.f);
        // Never into it; between two of the rays that sample the capsule's front a thin pole
        // may come a few centimetres in.
        EXPECT_GT(closest, -0.05f) << c.obstacle;
        EXPECT_LT(closest, 0.05f) << c.obstacle;  // but right up to it
        at(std::string("/") + c.obstacle).setActive(false);
        frames(5);
    }
    // A wall at 45 degrees turns the walk along it.
    worker().setPosition({0.f, 0.f, 0.f});
    worker().setRotation(tl::identityRotation());
    at("/Slope").setActive(true);
    frames(5);
    hold(1.f);
    frames(120);
    hold(0.f);
    EXPECT_GT(std::abs(worker().position().x), 1.f);
    // Still on its own side: half the wall's thickness and the radius from its mid-plane.
    tl::Vec3 local = at("/Slope").transform().inverseTransformPoint(worker().position());
    EXPECT_LT(local.z, -(0.25f + 0.35f) + 0.03f);
}

TEST_F(WorkerTest, TurnsOnTheSpotStaysUprightAndDoesNotDriftAtRest) {
    game::Preferences::Instance().Level(3);
    tl::Vec3 start = worker().position();
    hold(0.f, 1.f);
    frames(30);  // half a second at 90 degrees per second
    EXPECT_NEAR(tl::deltaAngle(0.f, worker().eulerAngles().y), 45.f, 1e-2f);
    EXPECT_LT(glm::distance(flat(worker().position()), flat(start)), 1e-4f);
    EXPECT_TRUE(animator().getBool("Stand"));  // "Vertical" exactly 0 while turning
    EXPECT_FALSE(animator().getBool("Walk"));
    hold(0.3f, -1.f);  // any non-zero "Vertical" walks
    frames(30);
    EXPECT_NEAR(tl::deltaAngle(0.f, worker().eulerAngles().y), 0.f, 1e-2f);
    EXPECT_TRUE(animator().getBool("Walk"));

    // Physics never turns it: bumped hard, it stays upright and then still.
    hold(0.f);
    body().setAngularVelocity({3.f, 1.f, 3.f});
    body().setVelocity({2.f, 0.f, 1.f});
    frames(5);
    tl::Vec3 rest = worker().position();
    tl::Quat heading = worker().rotation();
    frames(120);
    EXPECT_GT(glm::dot(worker().up(), tl::kUp), 0.99999f);
    EXPECT_LT(glm::distance(worker().position(), rest), 1e-3f);
    EXPECT_LT(tl::angleBetween(worker().rotation(), heading), 1e-3f);
    EXPECT_TRUE(tl::hasAll(body().constraints, tl::Constraints::FreezeRotation));
}

TEST_F(WorkerTest, WalksWhileItsBodyIsFrozenButNotWhileTheControllerIsOff) {
    game::Preferences::Instance().Level(1);
    body().freezeAll();
    tl::Vec3 from = worker().position();
    hold(1.f);
    frames(30);
    EXPECT_NEAR(worker().position().z - from.z, 2.f, 1e-3f);

    controller().setEnabled(false);
    animator().setBool("Walk", false);
    from = worker().position();
    frames(30);
    EXPECT_EQ(worker().position(), from);
    EXPECT_FALSE(animator().getBool("Walk"));  // a disabled controller writes nothing
}

TEST_F(WorkerTest, HoldingPFiresSit) {
    engine.input().pressKey('p');
    frames(1);
    EXPECT_TRUE(animator().triggerSet("Sit"));
}

TEST_F(WorkerTest, TheBoardingVolumeStopsTheWorkersController) {
    game::Preferences::Instance().Level(1);
    at("/Boarding").setActive(true);
    frames(2);
    hold(1.f);
    frames(60);
    // A trigger does not stop the walk; entering it switches the controller off.
    EXPECT_TRUE(at("/EnterButton").activeSelf());
    EXPECT_FALSE(controller().enabled());
    EXPECT_TRUE(animator().getBool("Stand"));
    EXPECT_FALSE(animator().getBool("Walk"));
    tl::Vec3 stopped = worker().position();
    EXPECT_GT(stopped.z, 2.5f - 0.35f);
    EXPECT_LT(stopped.z, 2.5f - 0.35f + 0.2f);
    frames(30);
    EXPECT_LT(glm::distance(flat(worker().position()), flat(stopped)), 1e-4f);
}

}  // namespace
