// The bot's crane steps on the tower crane from its panel: a load taken off its stand is
// carried until it (not the hook) hangs over the point and falls close to it when let go; a
// load the hook cannot take, and a load that is not on the hook, fail their step instead of
// running into its time-out; the hook goes to where a load stood when the step began (or the
// asked distance short of it), however the load moves afterwards.
#include "bot/crane_steps.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "bot/player_hands.h"
#include "bot/steering.h"
#include "platform/scene/transform.h"
#include "support/bot_scene.h"

namespace {

// The crane at the origin, its jib along +z and the hook 20 m out, hung low on a long cable;
// the load on a stand as high as the hook, at 40 degrees and 24 m out. `joint` is the load's
// ball joint, or nothing (a load the hook cannot take).
std::string craneYard(const std::string& joint) {
    return R"(
scene: CraneYard
objects:
  - name: Ground
    position: [0, -0.5, 0]
    components:
      - {type: BoxCollider, size: [400, 1, 400]}
  - prefab: prefabs/TowerCrane.yaml
    overrides:
      - components:
          - type: CraneControll
            rotateSlider: /CraneControls/SlewSlider
            extendSlider: /CraneControls/TrolleySlider
      - object: /TowerCrane/Slewing/Trolley/Hook
        position: [0, -37.45, 0]
  - name: Stand
    position: [15.43, 0.75, 18.39]
    components:
      - {type: BoxCollider, size: [1.6, 1.5, 1.6]}
  - name: Load
    tag: Connect
    position: [15.43, 2.2, 18.39]
    components:
      - {type: BoxCollider, size: [1.4, 1.4, 1.4]}
      - {type: RigidBody, mass: 400}
)" + joint +
           R"(
  - prefab: prefabs/panels/CraneControls.yaml
    overrides:
      - object: /CraneControls/Release
        components:
          - type: Button
            onClick:
              - {target: /TowerCrane/Slewing/Trolley/Hook, component: Connectable, op: Detach}
)";
}

const std::string kJoint =
    "      - {type: BallJoint, connectedBody: ~, anchor: [0, 0.7, 0], swingLimit: 60}\n";

class CraneStepsTest : public testing_support::GameSceneTest {
protected:
    bot::CraneOrder rig() const {
        bot::CraneOrder r;
        r.crane = "/TowerCrane";
        r.hook = "/TowerCrane/Slewing/Trolley/Hook";
        r.slewSlider = "/CraneControls/SlewSlider";
        r.trolleySlider = "/CraneControls/TrolleySlider";
        r.releaseButton = "/CraneControls/Release";
        return r;
    }

    // Looks and runs a frame until the plan has ended or `seconds` of game time have passed.
    bot::Plan::State play(bot::Steps steps, double seconds) {
        bot::PlayerHands hands(engine);
        bot::Plan plan(std::move(steps));
        double last = engine.clock().time();
        const double end = last + seconds;
        while (engine.clock().time() < end) {
            const double now = engine.clock().time();
            bot::BotView view{engine, hands, now, now - last};
            last = now;
            if (plan.tick(view) != bot::Plan::State::Running) break;
            frames(1);
        }
        hands.releaseAll();
        frames(1);
        return plan.state();
    }

    tl::Vec3 where(const std::string& path) { return at(path).transform().position(); }
};

TEST_F(CraneStepsTest, ALoadIsSetDownWhereItHungOverThePointNotBesideTheHook) {
    loadText(craneYard(kJoint));
    frames(2);
    const tl::Vec3 goal{-12.f, 0.f, 16.f};
    EXPECT_EQ(play(bot::moveLoad(rig(), "/Load", bot::Target::at(goal), 0.6f, 60.0), 150.0),
              bot::Plan::State::Done);
    frames(120);
    // On the ground, close to the point, and well away from the hook it hung beside.
    EXPECT_LT(where("/Load").y, 1.0f);
    EXPECT_LT(bot::groundDistance(where("/Load"), goal), 1.2f);
    EXPECT_GT(bot::groundDistance(where("/Load"), where("/TowerCrane/Slewing/Trolley/Hook")), 0.3f);
}

TEST_F(CraneStepsTest, StepsFailWhenTheLoadIsNotOnTheHook) {
    struct Case {
        const char* name;
        std::string joint;
        bool carryOnly;  // carry without taking the load first
    };
    const Case cases[] = {
        // Without a ball joint the hook pushes the load but does not take it.
        {"no joint", "", false},
        // The load still rests on its stand, 5 m and more from the hook.
        {"not taken", kJoint, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        loadText(craneYard(c.joint));
        frames(2);
        bot::Steps steps;
        if (c.carryOnly)
            steps.push_back(
                bot::carryLoad(rig(), "/Load", bot::Target::at({-12.f, 0.f, 16.f}), 0.6f, 60.0));
        else
            steps.push_back(bot::takeLoad(rig(), "/Load", 60.0));
        const double start = engine.clock().time();
        EXPECT_EQ(play(std::move(steps), 80.0), bot::Plan::State::Failed);
        // It gave up on what it saw, well before its time-out.
        EXPECT_LT(engine.clock().time() - start, 40.0);
    }
}

// The hook sent to where a load stands, with nothing else in the yard.
using HookToWhereItStands = testing_support::BotSceneTest;

TEST_F(HookToWhereItStands, TheHookGoesToWhereTheLoadStoodWhenTheStepBeganOrShortOfIt) {
    struct Case {
        float shortOf;
        tl::Vec3 goal;  // on the ground, the mast at the origin
    };
    // The load stands 30 m out from the mast, at a bearing of about 37 degrees.
    const Case cases[] = {
        {0.f, {18.f, 0.f, 24.f}},
        {5.f, {15.f, 0.f, 20.f}},
        // Nearer than the load itself: the hook goes to the load.
        {40.f, {18.f, 0.f, 24.f}},
    };
    for (const Case& c : cases) {
        loadText(R"(
scene: Yard
objects:
  - prefab: prefabs/TowerCrane.yaml
  - {name: Load, position: [18, 4, 24]}
)");
        frames(2);
        bot::CraneOrder order;
        order.crane = "/TowerCrane";
        order.hook = "/TowerCrane/Slewing/Trolley/Hook";
        order.slewSlider = "/TowerCrane/Slewing/OperatorCab/Levers/SlewLever";
        order.trolleySlider = "/TowerCrane/Slewing/OperatorCab/Levers/TrolleyLever";
        order.tolerance = 0.5f;
        bot::Plan plan({bot::hookOverWhereItStands(order, "/Load", c.shortOf, 30.0)});
        int looks = 0;
        const bot::Plan::State state = play(plan, 30.0, [&] {
            // Once the step has seen it, the load is carried off elsewhere.
            if (++looks == 1) at("/Load").transform().setPosition({-20.f, 4.f, 10.f});
        });
        EXPECT_EQ(state, bot::Plan::State::Done) << c.shortOf;
        const tl::Vec3 hook = at(order.hook).transform().position();
        EXPECT_NEAR(hook.x, c.goal.x, 0.5f) << c.shortOf;
        EXPECT_NEAR(hook.z, c.goal.z, 0.5f) << c.shortOf;
        EXPECT_TRUE(
            logged("bot: swing /TowerCrane/Slewing/Trolley/Hook to where /Load stands done in "));
        EXPECT_NE(logLines().back().find("error 0."), std::string::npos) << logLines().back();
    }
}

}  // namespace
