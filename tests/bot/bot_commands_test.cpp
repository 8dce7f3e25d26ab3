// The bot's scenario commands as the real binary runs them: a step that cannot be done fails
// the scenario at its time-out, bad words are unusable lines, and a level without a plan says
// so.
#include <gtest/gtest.h>

#include <string>

#include "support/scenario_run.h"

namespace {

using testing_support::RunResult;

RunResult runScenario(const std::string& text) {
    return testing_support::runScenario(text, "bot");
}

const std::string kYard =
    "load-file " TIMBERLINE_SOURCE_DIR "/../tests/scenarios/scenes/bot_yard.yaml\n";

TEST(BotCommands, StepsThatCannotBeDoneFailAndBadWordsAreUnusable) {
    struct Case {
        std::string text;
        int status;
        const char* inOutput;
    };
    const Case cases[] = {
        // No control moves the joint: the step times out.
        {kYard + "bot joint /Excavator/Body/Boom z 10 1 25 Nothing+ Nothing- 2\n", 1,
         "bot: turn /Excavator/Body/Boom to 10.0 deg timed out after 2.0"},
        // Straight at the parked excavator, without going round it, the worker is stopped.
        {kYard + "bot walk /Worker -80 16 0.5 20\n", 1,
         "bot: walk /Worker to (-80.0, 16.0) timed out after 20.0"},
        // A machine not handed to the player does not move for the bot either.
        {kYard + "bot drive /Excavator tracked 0 10 0.5 3\n", 1,
         "bot: drive /Excavator to (0.0, 10.0) timed out after 3.0"},
        {kYard + "bot drive /Excavator hovering 0 10 0.5 3\n", 2,
         "tracked or wheeled, not hovering"},
        {kYard + "bot drive /Nowhere tracked 0 10 0.5 3\n", 2, "no object Nowhere"},
        {kYard + "bot joint /Excavator/Body/Boom z 10 1 25 Up Down 2\n", 2,
         "a control is a button's /PATH or an axis NAME+ or NAME-, not Up"},
        {kYard + "bot walk /Worker 0 0 0.5 0\n", 2, "a time-out is above 0 seconds"},
        {kYard + "bot walk /Worker 0 0 0.5 5 /ParkedExcavator\n", 2,
         "an obstacle to walk round needs its clearance"},
        // A level without a plan (a stored level beyond the campaign's, in a session with no
        // level manager to clamp it): the bot says so and the time passes.
        {"prefs set level 13\nload-file " TIMBERLINE_SOURCE_DIR
         "/../tests/scenarios/scenes/hammering.yaml\nautoplay 1\n"
         "expect log \"bot: no plan for level 13\"\n",
         0, ""},
    };
    for (const Case& c : cases) {
        RunResult r = runScenario(c.text);
        EXPECT_EQ(r.status, c.status) << c.text << r.output;
        EXPECT_NE(r.output.find(c.inOutput), std::string::npos) << c.text << r.output;
    }
}

}  // namespace
