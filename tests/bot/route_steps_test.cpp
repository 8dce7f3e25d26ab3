// The delivery steps on a real truck: the route is driven gate by gate as each shows,
// rolling on through them rather than stopping, and is not done until every gate went by.
#include "bot/route_steps.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "bot/player_hands.h"
#include "core/CheckpointController.h"
#include "platform/packages/vehicle_controller.h"
#include "platform/scene/transform.h"
#include "support/bot_scene.h"

namespace {

using RouteSteps = testing_support::BotSceneTest;

TEST_F(RouteSteps, TheShownCheckpointIsTheFirstActiveOneOrNone) {
    loadText(R"(
scene: Gates
objects:
  - {name: A, active: false}
  - {name: B}
  - {name: C}
  - name: Hidden
    active: false
    children: [{name: D}]
)");
    bot::PlayerHands hands(engine);
    bot::BotView view{engine, hands, 0.0, kFrame};
    struct Case {
        std::vector<std::string> list;
        std::string shown;
    };
    const Case cases[] = {
        {{"/A", "/B", "/C"}, "/B"},
        {{"/C", "/B"}, "/C"},
        {{"/A"}, ""},
        // Active itself, but under an inactive parent: not shown.
        {{"/Hidden/D", "/A"}, ""},
        {{"/Nowhere", "/C"}, "/C"},
        {{}, ""},
    };
    for (const Case& c : cases) EXPECT_EQ(bot::shownCheckpoint(view, c.list), c.shown);
}

TEST_F(RouteSteps, TheTruckDrivesThroughEveryGateWithoutStopping) {
    // Three gates at the cab's height that take a bend to the right and one back left.
    loadText(R"(
scene: Route
objects:
  - name: Ground
    position: [0, -0.5, 0]
    components: [{type: BoxCollider, size: [400, 1, 400]}]
  - name: Driving
    components: [{type: CarControls, steer: Horizontal, gas_brake: Vertical, handbrake: Handbrake}]
  - prefab: prefabs/TrailerTruck.yaml
    overrides:
      - components: [{type: VehicleController, canControl: true}]
      - {object: /TrailerTruck/Tractor/Cab/Arrow, active: true}
  - name: Route
    components:
      - {type: CheckpointController, CheckpointsList: [/Gate1, /Gate2, /Gate3], Arrow: /TrailerTruck/Tractor/Cab/Arrow}
  - {name: Gate1, position: [0, 3, 30], components: [{type: BoxCollider, isTrigger: true, size: [8, 2, 1]}, {type: Checkpoint}]}
  - {name: Gate2, position: [14, 3, 52], rotation: [0, 40, 0], components: [{type: BoxCollider, isTrigger: true, size: [8, 2, 1]}, {type: Checkpoint}]}
  - {name: Gate3, position: [22, 3, 80], components: [{type: BoxCollider, isTrigger: true, size: [8, 2, 1]}, {type: Checkpoint}]}
)");
    frames(2);
    bot::DriveOrder order{"/TrailerTruck", {}, {}, "Horizontal", "Vertical", false};
    order.tuning.maxSpeed = 9.f;
    bot::Plan plan({bot::driveRoute(order, {"/Gate1", "/Gate2", "/Gate3"}, 25.f, 60.0)});
    auto& truck = component<tl::VehicleController>("/TrailerTruck");
    auto& route = component<game::CheckpointController>("/Route");
    float slowest = 1e9f;
    const bot::Plan::State state = play(plan, 60.0, [&] {
        if (route.CheckpointId >= 1) slowest = std::min(slowest, truck.forwardSpeed());
    });
    EXPECT_EQ(state, bot::Plan::State::Done);
    EXPECT_EQ(route.CheckpointId, 3);
    EXPECT_TRUE(logged("bot: drive /TrailerTruck through 3 checkpoints done in "))
        << logLines().back();
    EXPECT_NE(logLines().back().find(", 3 passed"), std::string::npos) << logLines().back();
    // From the first gate to the last it kept rolling at a good pace (a driver who planned to
    // stop at each gate comes down to about 3 m/s at them).
    EXPECT_GT(slowest, 5.f);
    EXPECT_FALSE(at("/Gate3").activeSelf());
}

TEST_F(RouteSteps, ARouteIsNotDoneUntilEveryGateWentBy) {
    struct Case {
        std::vector<std::string> gates;
        bool hideB;  // /B, shown, goes a few frames in (as a passed gate does)
        const char* passed;
    };
    const Case cases[] = {
        // Misspelt gates never show: nothing is driven, and the step must not end done.
        {{"/Gate1", "/Gate2"}, false, ", 0 passed"},
        // Gates that never come up.
        {{"/A", "/Hidden/D"}, false, ", 0 passed"},
        // One gate went by, the other never shows.
        {{"/B", "/Nowhere"}, true, ", 1 passed"},
    };
    for (const Case& c : cases) {
        loadText(R"(
scene: Gates
objects:
  - {name: Truck}
  - {name: A, active: false}
  - {name: B, position: [0, 0, 10]}
  - name: Hidden
    active: false
    children: [{name: D}]
)");
        bot::DriveOrder order{"/Truck", {}, {}, "Horizontal", "Vertical", false};
        bot::Plan plan({bot::driveRoute(order, c.gates, 5.f, 1.0)});
        int looks = 0;
        const bot::Plan::State state = play(plan, 3.0, [&] {
            if (++looks == 5 && c.hideB) at("/B").setActive(false);
        });
        EXPECT_EQ(state, bot::Plan::State::Failed) << c.gates.front();
        EXPECT_TRUE(logged("bot: drive /Truck through 2 checkpoints timed out after "))
            << logLines().back();
        EXPECT_NE(logLines().back().find(c.passed), std::string::npos) << logLines().back();
    }
}

}  // namespace
