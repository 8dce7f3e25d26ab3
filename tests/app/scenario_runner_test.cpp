// The scenario runner's exit status and messages, run as the real binary.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "app/scenario_script.h"
#include "support/scenario_run.h"

namespace {

using testing_support::RunResult;

RunResult runScenario(const std::string& text) {
    return testing_support::runScenario(text, "scenario");
}

// A sparse file one byte over the cap on files a scenario names.
std::string bigFile() {
    // The static makes the lambda run once: the case table asks for the path twice and the
    // clean-up once more, and all of them get the same file.
    static const std::string path = [] {
        std::filesystem::path p = std::filesystem::temp_directory_path() /
                                  ("tl-big-" + std::to_string(::getpid()) + ".bin");
        // resize_file needs an existing file, so an empty one is created and closed first.
        std::ofstream(p).close();
        // 16 << 20 is 16777216, the cap quoted in the expected message, so the file is 16777217
        // bytes long. Growing it this way writes no data.
        std::filesystem::resize_file(p, (16u << 20) + 1);
        return p.string();
    }();
    return path;
}

TEST(ScenarioRunner, ExitStatusAndMessageNameTheLine) {
    struct Case {
        std::string text;
        int status;
        std::string message;  // expected at the end of the output ("" for success)
    };
    const Case cases[] = {
        {"prefs clear\nstart\nexpect scene Consent\n", 0, ""},
        {"prefs clear\nstart\n\n# comment\nexpect scene MainMenu\n", 1,
         "case.scenario:5: expected scene \"MainMenu\", got \"Consent\"\n"},
        {"start\nexpect prefs level 3\n", 1,
         "case.scenario:2: expected \"level\" = 3, got absent\n"},
        {"start\nfly away\n", 2, "case.scenario:2: unknown command \"fly\"\n"},
        {"frames many\n", 2, "case.scenario:1: \"many\" is not an integer\n"},
        {"start\nclick /Canvas/Nowhere\n", 2, "case.scenario:2: no object Nowhere under /Canvas\n"},
        {"expect log \"open\n", 2, "case.scenario:1: a quoted word is not closed\n"},
        {"load Atlantis\n", 2, "case.scenario:1: no scene \"Atlantis\" in the build order\n"},
        {"frames 99999999999999999999\n", 2,
         "case.scenario:1: \"99999999999999999999\" is not an integer\n"},
        {"frames 1000001\n", 2,
         "case.scenario:1: at most 1000000 frames in one command, not 1000001\n"},
        {"wait 1e300\n", 2,
         "case.scenario:1: a wait of 1e300 s is more than 1000000 frames of 0.0166667 s\n"},
        {"frame-time 1e-300\nwait 1\n", 2,
         "case.scenario:2: a wait of 1 s is more than 1000000 frames of 1e-300 s\n"},
        {"http serve https://x.example/a " + bigFile() + "\n", 2,
         "case.scenario:1: " + bigFile() + ": cannot read (larger than 16777216 bytes)\n"},
        {"http serve https://x.example/a /\n", 2,
         "case.scenario:1: /: cannot read (Is a directory)\n"},
    };
    for (const Case& c : cases) {
        RunResult r = runScenario(c.text);
        EXPECT_EQ(r.status, c.status) << c.text << r.output;
        std::string want = c.message;
        // A successful case has no fixed last line, so its status alone is checked.
        if (!want.empty()) {
            // Without this check a short output would make the subtraction below wrap around, and
            // substr would throw instead of showing the output.
            ASSERT_GE(r.output.size(), want.size()) << r.output;
            // Comparing the end alone ignores log lines printed earlier, but requires the message
            // to be the last thing written.
            EXPECT_EQ(r.output.substr(r.output.size() - want.size()), want);
        }
    }
    // The path stays cached after the removal, so a later bigFile() call in this process would
    // name a file that is gone.
    std::filesystem::remove(bigFile());
}

TEST(ScenarioRunner, PoseAndHoldCommandsReportMismatchesAndBadArguments) {
    const std::string scenes =
        (std::filesystem::path(TIMBERLINE_TEST_DATA_DIR).parent_path() / "scenarios/scenes/")
            .string();
    const std::string poses = "load-file " + scenes + "commands_poses.yaml\n";
    const std::string hold = "load-file " + scenes + "commands_hold.yaml\n";
    struct Case {
        std::string text;
        int status;
        std::string message;  // the end of the output
    };
    const Case cases[] = {
        {poses + "expect angle /Arm x 30\n", 1,
         "case.scenario:2: expected local x angle 30 of /Arm, got -30\n"},
        {poses + "expect angle /Arm y -160 1\nexpect angle /Arm y 200\n", 2,
         "case.scenario:3: an angle read this way lies in -180..180, not 200\n"},
        {poses + "expect angle /Arm w 3\n", 2, "case.scenario:2: no axis \"w\" (x, y or z)\n"},
        {poses + "expect angle /Arm x\n", 2,
         "case.scenario:2: usage: expect angle PATH x|y|z VALUE [TOL]\n"},
        {poses + "expect near /Arm/Hand /Post 4\n", 1,
         "case.scenario:2: expected /Arm/Hand and /Post within 4 apart, got 6.75094\n"},
        {poses + "expect near /Arm/Hand /Post -1\n", 2,
         "case.scenario:2: a distance cannot be negative\n"},
        {poses + "expect distance /Arm/Hand /Post 7 9\n", 1,
         "case.scenario:2: expected /Arm/Hand and /Post 7..9 apart, got 6.75094\n"},
        {poses + "expect distance /Arm /Post 3 2\n", 2,
         "case.scenario:2: the range 3..2 is empty\n"},
        {poses + "expect parent /Arm/Hand none\n", 1,
         "case.scenario:2: expected /Arm/Hand without a parent, got /Arm\n"},
        {poses + "expect parent /Post /Arm\n", 1,
         "case.scenario:2: expected parent /Arm of /Post, got none\n"},
        {poses + "expect parent /Arm/Hand /Nowhere\n", 2,
         "case.scenario:2: no object Nowhere under /\n"},
        {hold + "hold /Canvas/Lift 0\n", 2, "case.scenario:2: a hold lasts more than 0 seconds\n"},
        {hold + "hold /Canvas/Lift\n", 2, "case.scenario:2: usage: hold PATH SECONDS\n"},
        {hold + "hold /Canvas/Lift soon\n", 2, "case.scenario:2: \"soon\" is not a number\n"},
        {hold + "hold /Canvas/Lift 1e30\n", 2,
         "case.scenario:2: a hold of 1e30 s is more than 1000000 frames\n"},
        {poses + "expect position /Post 0 0 0 -1\n", 2,
         "case.scenario:2: a tolerance cannot be negative, not -1\n"},
        {poses + "expect euler /Post 0 0 0 -0.5\n", 2,
         "case.scenario:2: a tolerance cannot be negative, not -0.5\n"},
        {poses + "expect angle /Arm x -30 -1\n", 2,
         "case.scenario:2: a tolerance cannot be negative, not -1\n"},
        {hold + "expect field /Walker PathFollower speed 1 -1\n", 2,
         "case.scenario:2: a tolerance cannot be negative, not -1\n"},
        {hold + "key 55 down\nframes 1\nhold /Canvas/Lift 1\n", 2,
         "case.scenario:4: game time stood still during the hold (time scale 0)\n"},
    };
    for (const Case& c : cases) {
        RunResult r = runScenario(c.text);
        EXPECT_EQ(r.status, c.status) << c.text << r.output;
        // Each case here expects a message, so none is skipped as in the test above; the length is
        // still checked before the subtraction.
        ASSERT_GE(r.output.size(), c.message.size()) << r.output;
        EXPECT_EQ(r.output.substr(r.output.size() - c.message.size()), c.message);
    }
}

TEST(ScenarioScript, SplitsWordsWithQuotesAndEscapes) {
    std::vector<std::string> words;
    ASSERT_FALSE(app::splitScenarioLine(R"(expect log "a \"b\" \\ c" x # tail)", words));
    EXPECT_EQ(words, (std::vector<std::string>{"expect", "log", R"(a "b" \ c)", "x"}));
    // Within quotes a # is ordinary text and starts no comment.
    ASSERT_FALSE(app::splitScenarioLine(R"(expect text /A "#1 is here")", words));
    EXPECT_EQ(words.back(), "#1 is here");
    // In the raw string \n is a backslash and an n, an escape the splitter refuses instead of
    // passing it through.
    EXPECT_TRUE(app::splitScenarioLine(R"(say "bad \n escape")", words).has_value());
}

}  // namespace
