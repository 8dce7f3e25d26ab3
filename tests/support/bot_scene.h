#pragma once
// A game scene for the bot's step tests: plays a plan as the bot does, looking before every
// frame, and finds the bot's log lines.
#include <algorithm>
#include <string>

#include "bot/plan.h"
#include "bot/player_hands.h"
#include "support/scene_fixture.h"

namespace testing_support {

class BotSceneTest : public GameSceneTest {
protected:
    // Looks, then runs a frame, until the plan is over or `seconds` of game time have passed;
    // `each` is called after every frame. Lets go of every input at the end.
    template <class Each>
    bot::Plan::State play(bot::Plan& plan, double seconds, Each each) {
        bot::PlayerHands hands(engine);
        bot::BotView view{engine, hands, 0.0, kFrame};
        bot::Plan::State state = bot::Plan::State::Running;
        while (view.time < seconds) {
            state = plan.tick(view);
            if (state != bot::Plan::State::Running) break;
            frames(1);
            view.time += kFrame;
            each();
        }
        hands.releaseAll();
        return state;
    }

    // Whether a log line starts with `start`.
    bool logged(const std::string& start) {
        const auto& lines = logLines();
        return std::any_of(lines.begin(), lines.end(),
                           [&](const std::string& l) { return l.rfind(start, 0) == 0; });
    }
};

}  // namespace testing_support
