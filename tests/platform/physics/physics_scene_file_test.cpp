// Physics, animator and vehicle fields in scene files: what they read and how bad values are
// refused with a line and a reason.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "platform/anim/animator.h"
#include "platform/packages/vehicle_controller.h"
#include "platform/physics/ball_joint.h"
#include "platform/physics/collider.h"
#include "platform/physics/rigid_body.h"
#include "platform/scene/field_context.h"
#include "platform/scene/object_path.h"
#include "platform/scene/scene.h"
#include "platform/scene/scene_file.h"
#include "support/engine_fixture.h"

namespace {

// Builds scenes from YAML text and checks the component fields that result, or the error given for
// a bad value. build() brackets the work with beginLoad and either endLoad or abortLoad, and
// returns an empty optional on success. After a good build, at() finds objects by path so that
// their components can be compared with the text.
class PhysicsSceneFile : public testing_support::EngineTest {
protected:
    std::optional<tl::SceneFileError> build(const std::string& text) {
        tl::World& world = engine.world();
        world.beginLoad();
        auto error = tl::buildSceneText(text, "scenes/Test.yaml", scene, world, engine.registry());
        // A failed build is aborted rather than ended, so nothing of it stays in the world. The
        // refused cases rely on this, as they run one after another in the same world and scene.
        if (error)
            world.abortLoad();
        else
            world.endLoad();
        return error;
    }
    // The path must name an object that was built, because the lookup's result is dereferenced
    // directly.
    tl::GameObject& at(const std::string& path) {
        return *tl::findObjectByPath(path, scene.roots(engine.world()));
    }
    tl::Scene scene{"Test", -1, {}};
};

TEST_F(PhysicsSceneFile, BodiesCollidersJointsVehiclesAndAnimatorsAreRead) {
    // Covers the different forms a value can take: numbers, vectors, a word for an axis, a list of
    // flags, a path to another object and nested clips. Load refers to Hook by path.
    auto error = build(R"(objects:
  - name: Hook
    components:
      - {type: BoxCollider, size: [0.4, 0.4, 0.4], center: [0, 0.1, 0]}
      - {type: RigidBody, isKinematic: true}
  - name: Load
    components:
      - {type: CapsuleCollider, radius: 0.3, height: 3, direction: Z, isTrigger: true}
      - {type: RigidBody, mass: 250, constraints: [positionY, rotationX], velocity: [1, 0, 0]}
      - {type: BallJoint, connectedBody: /Hook, anchor: [0, 1, 0], swingLimit: 20}
  - name: Loader
    components:
      - {type: VehicleController, maxSpeed: 9, maxSteerAngle: 35, tracked: true}
      - type: Animator
        clips: [{name: Tip, tracks: [{target: Bucket, rotation: [[0, 0, 0, 0], [2, -50, 0, 0]]}]}]
        states: [{name: Tipping, clip: Tip}]
    children:
      - name: Bucket
)");
    // Stops the test here on failure, since the lines below dereference objects and components
    // that a failed build would not have left behind.
    ASSERT_FALSE(error) << error->text();
    auto* body = at("/Load").getComponent<tl::RigidBody>();
    EXPECT_EQ(body->mass, 250.f);
    // The words of the list are combined into one set of flags.
    EXPECT_EQ(body->constraints,
              tl::Constraints::FreezePositionY | tl::Constraints::FreezeRotationX);
    EXPECT_EQ(body->velocity(), tl::Vec3(1.f, 0.f, 0.f));
    auto* capsule = at("/Load").getComponent<tl::CapsuleCollider>();
    EXPECT_EQ(capsule->direction, tl::Axis::Z);
    EXPECT_TRUE(capsule->isTrigger);
    // The text gives the path of an object, yet the field holds a body: the reference resolves to
    // the RigidBody on Hook.
    EXPECT_EQ(at("/Load").getComponent<tl::BallJoint>()->connectedBody,
              at("/Hook").getComponent<tl::RigidBody>());
    auto* vehicle = at("/Loader").getComponent<tl::VehicleController>();
    EXPECT_EQ(vehicle->maxSpeed, 9.f);
    EXPECT_EQ(vehicle->maxSteerAngle, 35.f);
    EXPECT_TRUE(vehicle->tracked);
    EXPECT_EQ(vehicle->maxAcceleration, 4.f);  // left out: the default
    auto* animator = at("/Loader").getComponent<tl::Animator>();
    ASSERT_EQ(animator->clips.size(), 1u);
    // The text states no duration. A key is its time followed by three angles, so keys at 0 and 2
    // make the clip 2 long.
    EXPECT_EQ(animator->clips[0].duration(), 2.f);
    // The single state is current straight after loading, before any frame has run.
    EXPECT_EQ(animator->currentState(), "Tipping");
    // Written back in the same syntax.
    EXPECT_EQ(tl::fieldText(*body, "constraints"), "[positionY, rotationX]");
    // Hook's text sets no constraints, and an empty set is written as a word, not as an empty
    // list.
    EXPECT_EQ(tl::fieldText(*at("/Hook").getComponent<tl::RigidBody>(), "constraints"), "none");
}

TEST_F(PhysicsSceneFile, BadValuesAreRefusedWithALineAndAReason) {
    // The component is one inline YAML entry. The message is a fragment that the error must
    // contain, so the rest of its wording may change freely.
    struct Case {
        const char* component;
        const char* message;
    };
    const Case cases[] = {
        {"{type: RigidBody, constraints: [positionQ]}", "unknown constraint \"positionQ\""},
        {"{type: CapsuleCollider, direction: W}", "direction"},
        {"{type: BoxCollider, size: [1, 1]}", "field \"size\" on BoxCollider"},
        {"{type: VehicleController, machine: Loader}", "unknown field \"machine\""},
        {"{type: VehicleController, tracked: maybe}", "field \"tracked\" on VehicleController"},
        {"{type: BallJoint, connectedBody: /Nowhere}", "no object"},
        {"{type: Animator, clips: [{loop: true}]}", "a clip needs \"name\""},
        {"{type: Animator, clips: [{name: A, tracks: [{target: X, rotation: [[-1, 0, 0, 0]]}]}]}",
         "a key's time cannot be negative"},
        {"{type: Animator, states: [{name: any}]}", "\"any\" names every state"},
        {"{type: Animator, transitions: [{from: A, to: B, if: [X]}]}", "unknown key \"if\""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.component);
        auto error = build(std::string("objects:\n  - name: Thing\n    components:\n      - ") +
                           c.component + "\n");
        ASSERT_TRUE(error);
        EXPECT_EQ(error->line, 4);
        EXPECT_NE(error->message.find(c.message), std::string::npos) << error->message;
        // Thing itself is well formed, but one bad field refuses the whole scene, so not even the
        // object remains.
        EXPECT_TRUE(engine.world().objects().empty());
    }
}

}  // namespace
