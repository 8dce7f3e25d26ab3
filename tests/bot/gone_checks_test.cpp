// The steps that wait for an object to go: an object that is hidden, or destroyed after the
// step has seen it, ends them; a path that never resolves (misspelt) does not, so the step
// runs on until it fails.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "bot/behaviours.h"
#include "bot/forklift_steps.h"
#include "bot/plan.h"
#include "bot/player_hands.h"
#include "platform/scene/game_object.h"
#include "platform/scene/world.h"
#include "support/scene_fixture.h"

namespace {

// Nothing here moves: the steps only look, and a drive's inputs reach no machine.
const char* kScene = R"(
scene: Still
objects:
  - {name: Machine}
  - {name: Thing, position: [0, 0, 3]}
  - {name: Hidden, active: false}
  - {name: Place, position: [0, 0, 5]}
)";

class GoneChecks : public testing_support::GameSceneTest {
protected:
    // Looks before every frame until the plan ends or `seconds` of game time have passed;
    // `each` is called with the frame's number after every frame.
    bot::Plan::State play(bot::Step step, double seconds, const std::function<void(int)>& each) {
        bot::Plan plan({std::move(step)});
        bot::BotView view{engine, hands, 0.0, kFrame};
        int frame = 0;
        for (; view.time < seconds; view.time += kFrame) {
            if (plan.tick(view) != bot::Plan::State::Running) break;
            frames(1);
            each(++frame);
        }
        hands.releaseAll();
        return plan.state();
    }

    bot::PlayerHands hands{engine};
};

TEST_F(GoneChecks, OnlyAnObjectSeenBeforeCountsAsGone) {
    enum class Then { Stays, Hides, IsDestroyed };
    struct Case {
        const char* what;
        std::function<bot::Step(const std::string&)> step;
        std::string path;
        Then then;  // what happens to the object at `path` after the thirtieth frame (0.5 s)
        bot::Plan::State state;
        const char* logged;  // how the step's log line ends it
    };
    const auto wait = [](const std::string& path) {
        return bot::waitUntilActive(path, false, 1.0);
    };
    const auto forks = [](const std::string& path) {
        bot::DriveOrder d;
        d.machine = "/Machine";
        return bot::driveForksUntil(d, bot::Target::object("/Place"), bot::Sight{path, false}, 1.0);
    };
    const auto place = [](const std::string& path) {
        bot::DriveOrder order{"/Machine", path, {}, "Horizontal", "Vertical", false};
        return bot::setInPlace(order, "/Place", 1.0);
    };
    using S = bot::Plan::State;
    const Case cases[] = {
        {"wait, misspelt", wait, "/Thng", Then::Stays, S::Failed, " timed out after "},
        {"wait, hidden", wait, "/Thing", Then::Hides, S::Done, " done in "},
        {"wait, destroyed", wait, "/Thing", Then::IsDestroyed, S::Done, " done in "},
        {"wait, stays", wait, "/Thing", Then::Stays, S::Failed, " timed out after "},
        {"wait, hidden from the start", wait, "/Hidden", Then::Stays, S::Done, " done in "},
        {"forks, misspelt", forks, "/Thng", Then::Stays, S::Failed, " timed out after "},
        {"forks, hidden", forks, "/Thing", Then::Hides, S::Done, " done in "},
        {"forks, destroyed", forks, "/Thing", Then::IsDestroyed, S::Done, " done in "},
        // The piece is the drive's tool too: a misspelt one fails the drive at once.
        {"place, misspelt", place, "/Thng", Then::Stays, S::Failed, " failed after "},
        {"place, hidden", place, "/Thing", Then::Hides, S::Done, " done in "},
        {"place, destroyed", place, "/Thing", Then::IsDestroyed, S::Done, " done in "},
    };
    for (const Case& c : cases) {
        loadText(kScene, "Still");
        frames(1);
        const bot::Plan::State state = play(c.step(c.path), 2.0, [&](int frame) {
            if (frame != 30 || c.then == Then::Stays) return;
            tl::GameObject& o = at(c.path);
            if (c.then == Then::Hides)
                o.setActive(false);
            else
                engine.world().destroy(o);
        });
        EXPECT_EQ(state, c.state) << c.what;
        ASSERT_FALSE(logLines().empty()) << c.what;
        const std::string& line = logLines().back();
        EXPECT_NE(line.find(c.logged), std::string::npos) << c.what << ": " << line;
        // Gone after the thirtieth frame (0.5 s): not before it.
        if (c.state == S::Done && c.then != Then::Stays) {
            EXPECT_EQ(line.find(" done in 0.0"), std::string::npos) << c.what << ": " << line;
        }
    }
}

}  // namespace
