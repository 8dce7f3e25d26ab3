/*
 * Lets a scenario script hand the controls to the bot, either for a stretch of free play or for a
 * single step such as driving or turning a joint. Each step command turns its words into an order,
 * builds a bot::Step from it and passes that to runStep, which fails the scenario unless the step
 * ends as Done. Both kinds go through playFrames, which alternates one look by the bot with one
 * frame and lets go of the controls at the end.
 */
#include "app/scenario_bot_commands.h"

#include <cmath>

#include "app/scenario_runner.h"
#include "bot/autoplayer.h"
#include "bot/behaviours.h"
#include "platform/app/app_services.h"
#include "platform/app/log.h"
#include "platform/engine.h"
#include "platform/time/clock.h"

namespace app {

namespace {

using Args = ScenarioRunner::Args;

// Frames in a row without game time passing before the bot gives up (10 s at 60 frames/s).
constexpr long kStillFrames = 600;

// Runs frames with the bot looking before each, until `until` says so or `seconds` of game
// time have passed (seconds < 0: no limit but the plan's own).
template <class Until>
void playFrames(ScenarioRunner& r, bot::Autoplayer& player, double seconds, Until until,
                bool sessions = false) {
    // The end condition is tested before the first frame, so if it already holds the bot never
    // acts and only the closing frame runs.
    tl::Engine& e = r.engine();
    const double start = e.clock().time();
    double before = start;
    long still = 0;
    while (!until() && !e.app().quitRequested() &&
           (seconds < 0.0 || e.clock().time() - start < seconds - 1e-9)) {
        if (sessions)
            player.playSessions();
        else
            player.lookAndAct();
        r.runFrames(1);
        // Any frame that moves the clock resets the count. Without it, a game paused for good
        // would keep this loop running for ever, since both the time limit and the steps' own
        // time-outs may depend on game time.
        still = e.clock().time() > before ? 0 : still + 1;
        before = e.clock().time();
        if (still >= kStillFrames) {
            player.stop();
            r.unusable("game time stood still while the bot played");
        }
    }
    // Stopping only lets go; the game notices in a further frame, so the order of these two
    // matters.
    player.stop();
    // The frame the let-go reaches.
    r.runFrames(1);
}

// The name is copied first because the step is moved into the player before the failure text needs
// it. Any end state but Done fails, including a step cut short by a quit request.
void runStep(ScenarioRunner& r, bot::Step step) {
    const std::string name = step.name;
    bot::Autoplayer player(r.engine());
    player.follow({std::move(step)});
    playFrames(r, player, -1.0, [&] { return player.planState() != bot::Plan::State::Running; });
    if (player.planState() != bot::Plan::State::Done)
        r.fail("the bot to " + name, "the step timed out or failed (its log line says how)");
}

// The slash is tested first, so /Panel/Up+ is a button path and not an axis. Otherwise Throttle-
// gives the axis Throttle with -1; a lone + is refused because no name would be left.
bot::Control control(ScenarioRunner& r, const std::string& word) {
    if (!word.empty() && word[0] == '/') return bot::Control::onScreen(word);
    if (word.size() >= 2 && (word.back() == '+' || word.back() == '-'))
        return bot::Control::onAxis(word.substr(0, word.size() - 1),
                                    word.back() == '+' ? 1.f : -1.f);
    r.unusable("a control is a button's /PATH or an axis NAME+ or NAME-, not " + word);
}

float f(ScenarioRunner& r, const std::string& word) {
    return static_cast<float>(r.number(word));
}

// Zero and below must be kept out because playFrames reads a negative limit as none. The negated
// test refuses NaN too.
double timeout(ScenarioRunner& r, const std::string& word) {
    double s = r.number(word);
    if (!(s > 0.0)) r.unusable("a time-out is above 0 seconds");
    return s;
}

}  // namespace

void addBotScenarioCommands(ScenarioRunner& r) {
    r.addCommand("autoplay", [](ScenarioRunner& r, const Args& a) {
        r.needArgs(a, 1, 1, "autoplay SECONDS");
        const double seconds = timeout(r, a[0]);
        bot::Autoplayer player(r.engine());
        // Reaching the time limit is a normal end here and fails nothing; a script has to check
        // the result with its own expectations.
        playFrames(
            r, player, seconds,
            [] { return bot::Autoplayer::outcome() != bot::Autoplayer::Outcome::None; }, true);
    });
    r.addCommand("bot drive", [](ScenarioRunner& r, const Args& a) {
        r.needArgs(a, 6, 7, "bot drive PATH tracked|wheeled X Z TOLERANCE SECONDS [reverse]");
        bot::DriveOrder order;
        order.machine = a[0];
        if (a[1] != "tracked" && a[1] != "wheeled") r.unusable("tracked or wheeled, not " + a[1]);
        order.tuning.tracked = a[1] == "tracked";
        order.tuning.tolerance = f(r, a[4]);
        if (a.size() == 7) {
            if (a[6] != "reverse") r.unusable("the last word is reverse or nothing, not " + a[6]);
            order.reverse = true;
        }
        // Called only for its check, so that a wrong path is reported as such before the bot
        // starts.
        r.object(a[0]);
        runStep(r, bot::driveTo(order, bot::Target::at({f(r, a[2]), 0.f, f(r, a[3])}),
                                timeout(r, a[5])));
    });
    r.addCommand("bot walk", [](ScenarioRunner& r, const Args& a) {
        r.needArgs(a, 5, 7, "bot walk PATH X Z TOLERANCE SECONDS [AROUND_PATH CLEARANCE]");
        // needArgs accepts five to seven words, so a path without its clearance has to be caught
        // here.
        if (a.size() == 6) r.unusable("an obstacle to walk round needs its clearance");
        r.object(a[0]);
        std::string around = a.size() == 7 ? a[5] : std::string();
        if (!around.empty()) r.object(around);
        runStep(r, bot::walkTo(a[0], bot::Target::at({f(r, a[1]), 0.f, f(r, a[2])}), f(r, a[3]),
                               timeout(r, a[4]), around, a.size() == 7 ? f(r, a[6]) : 0.f));
    });
    r.addCommand("bot joint", [](ScenarioRunner& r, const Args& a) {
        r.needArgs(a, 8, 8, "bot joint PATH x|y|z ANGLE TOLERANCE RATE RAISE LOWER SECONDS");
        bot::JointOrder order;
        order.joint = a[0];
        r.object(a[0]);
        if (a[1] != "x" && a[1] != "y" && a[1] != "z") r.unusable("the axis is x, y or z");
        // Gives 0, 1 or 2 for x, y or z; the check above keeps other letters out.
        order.axis = a[1][0] - 'x';
        order.target = f(r, a[2]);
        order.tolerance = f(r, a[3]);
        order.rate = f(r, a[4]);
        order.raise = control(r, a[5]);
        order.lower = control(r, a[6]);
        runStep(r, bot::turnJoint(order, timeout(r, a[7])));
    });
    r.addCommand("bot tap", [](ScenarioRunner& r, const Args& a) {
        r.needArgs(a, 3, 3, "bot tap X Y Z");
        runStep(r, bot::tapAt(bot::Target::at({f(r, a[0]), f(r, a[1]), f(r, a[2])})));
    });
    r.addCommand("bot hook", [](ScenarioRunner& r, const Args& a) {
        r.needArgs(a, 8, 9,
                   "bot hook CRANE HOOK X Z TOLERANCE SLEW_SLIDER TROLLEY_SLIDER SECONDS [LOAD]");
        bot::CraneOrder order;
        order.crane = a[0];
        order.hook = a[1];
        order.tolerance = f(r, a[4]);
        order.slewSlider = a[5];
        order.trolleySlider = a[6];
        if (a.size() == 9) order.carried = a[8];
        // Checks every word that is written as a path, whichever place it has; numbers never start
        // with a slash.
        for (const std::string& p : a)
            if (!p.empty() && p[0] == '/') r.object(p);
        runStep(r, bot::hookOver(order, bot::Target::at({f(r, a[2]), 0.f, f(r, a[3])}),
                                 timeout(r, a[7])));
    });
}

}  // namespace app
