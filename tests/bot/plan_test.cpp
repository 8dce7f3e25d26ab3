// A plan takes its steps in order, one look at a time, lets each go of its inputs however it
// ends, and fails at the first step past its time-out.
#include "bot/plan.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "bot/player_hands.h"
#include "support/engine_fixture.h"

namespace {

class BotPlanTest : public testing_support::EngineTest {};

// Makes a step that is done on its looksToDone-th tick and notes its finish in `events`. The
// vector is held by reference, so it must outlive the plan.
bot::Step countingStep(std::string name, int looksToDone, double timeout,
                       std::vector<std::string>& events) {
    bot::Step s;
    s.name = name;
    s.timeout = timeout;
    // The counter sits behind a shared pointer because the step is copied on its way into the
    // plan, and all copies of tick must count together.
    auto looks = std::make_shared<int>(0);
    s.tick = [looks, looksToDone](bot::BotView&) {
        return ++*looks >= looksToDone ? bot::StepState::Done : bot::StepState::Running;
    };
    s.finish = [name, &events](bot::BotView&) { events.push_back("finish " + name); };
    s.report = [] { return std::string("error 0.10 m"); };
    return s;
}

TEST_F(BotPlanTest, StepsRunInOrderAndTheFirstOnePastItsTimeOutFailsThePlan) {
    std::vector<std::string> events;
    bot::PlayerHands hands(engine);
    // Step b would need 1000 looks but has 0.5 s, so it must time out, and c must never be
    // reached.
    bot::Plan plan({countingStep("a", 2, 1.0, events), countingStep("b", 1000, 0.5, events),
                    countingStep("c", 1, 1.0, events)});
    bot::BotView view{engine, hands, 0.0, 0.1};
    int looks = 0;
    // The limit of 100 looks ends the loop even if the plan never fails.
    while (plan.tick(view) == bot::Plan::State::Running && looks < 100) {
        // The plan has no clock of its own here; time passes only as the test advances the view.
        view.time += 0.1;
        ++looks;
    }
    EXPECT_EQ(plan.state(), bot::Plan::State::Failed);
    EXPECT_EQ(plan.currentName(), "b");
    EXPECT_EQ(events, (std::vector<std::string>{"finish a", "finish b"}));
    const auto& lines = logLines();
    ASSERT_GE(lines.size(), 2u);
    // Looks are 0.1 s apart, so a is done on its second, after 0.10 s. Step b is still let run at
    // 0.5 s and fails on the next look, at 0.60 s.
    EXPECT_EQ(lines[lines.size() - 2], "bot: a done in 0.10 s, error 0.10 m");
    EXPECT_EQ(lines.back(), "bot: b timed out after 0.60 s, error 0.10 m");
    // A failed plan looks no more.
    EXPECT_EQ(plan.tick(view), bot::Plan::State::Failed);
    EXPECT_EQ(events.size(), 2u);
}

TEST_F(BotPlanTest, APlanStoppedMidwayLetsItsStepGoOnce) {
    std::vector<std::string> events;
    bot::PlayerHands hands(engine);
    bot::Plan plan({countingStep("a", 1, 1.0, events), countingStep("b", 1000, 10.0, events)});
    bot::BotView view{engine, hands, 0.0, 0.1};
    // The first tick completes a and the second leaves b running, so b is the step to be let go.
    plan.tick(view);
    plan.tick(view);
    plan.abandon(view);
    // The repeated call must not finish b a second time.
    plan.abandon(view);
    EXPECT_EQ(plan.state(), bot::Plan::State::Stopped);
    EXPECT_EQ(events, (std::vector<std::string>{"finish a", "finish b"}));
    bot::Plan done({countingStep("c", 1, 1.0, events)});
    done.tick(view);
    EXPECT_EQ(done.tick(view), bot::Plan::State::Done);
}

}  // namespace
