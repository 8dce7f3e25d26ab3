/*
 * Reads the arguments in one pass into option records and a few "given" flags, then picks one way
 * to run: a screenshot, a scenario, a window or a headless run. Numbers, sizes and paths are
 * checked as they are read, but combinations wait until the pass is over, so options may come in
 * any order. The modes are tried in a fixed order and the first that applies returns its status. A
 * usage error gives 2, help gives 0.
 */
#include "app/command_line.h"

#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

#include "app/desktop_app.h"
#include "app/headless_app.h"
#include "app/scenario_runner.h"
#include "app/screenshot_app.h"

namespace app {

namespace {

void usage() {
    std::fprintf(
        stderr,
        "usage: timberline [--headless] [--scenario FILE] [--data-dir DIR]\n"
        "                  [--seconds N] [--scenes DIR] [--frame-stats] [--debug-view]\n"
        "                  [--autoplay [--level N]]\n"
        "       timberline --screenshot FILE.png --frames N [--scene NAME | --scenario FILE]\n"
        "                  [--size WxH] [--debug-view]\n"
        "  --headless        run without a window\n"
        "  --scenario FILE   play a scenario file and check its expectations\n"
        "  --data-dir DIR    keep the settings store in DIR\n"
        "  --seconds N       stop after N seconds (0: run until the game quits;\n"
        "                    headless runs default to 20, windows to 0)\n"
        "  --scenes DIR      read scene files from DIR\n"
        "  --frame-stats     print the window's frame times on exit\n"
        "  --debug-view      also draw the editor markers level authors place\n"
        "  --autoplay        the bot plays, from the gameplay scene, through the\n"
        "                    player's controls (with the window: to watch it)\n"
        "  --level N         the level it plays (default: the stored level)\n"
        "  --screenshot FILE draw offscreen and write the last frame as PNG\n"
        "  --frames N        frames to run before the screenshot (default 1)\n"
        "  --scene NAME      the screenshot's scene: a name of the build order or a\n"
        "                    scene file (default: the first of the build order)\n"
        "  --size WxH        the screenshot's size in pixels (default 1280x720)\n");
}

// "WxH", each side 16..8192 pixels.
bool parseSize(const char* text, int& width, int& height) {
    // strtol leaves end at the first character it did not read: for "1280x720" that is the "x"
    // after 1280, and the second number starts one past it. Nothing may follow the height, so
    // "1280x720p" is refused.
    char* end = nullptr;
    long w = std::strtol(text, &end, 10);
    if (end == text || (*end != 'x' && *end != 'X')) return false;
    const char* second = end + 1;
    long h = std::strtol(second, &end, 10);
    if (end == second || *end != '\0') return false;
    // Checked while still long, so a huge number cannot wrap into range when narrowed to int. The
    // outputs are written after this, so a refused text leaves the caller's size as it was.
    if (w < 16 || w > 8192 || h < 16 || h > 8192) return false;
    width = static_cast<int>(w);
    height = static_cast<int>(h);
    return true;
}

// A finite number of seconds, 0 or more ("nan", "inf", "-1" and "1e999" are not).
bool parseSeconds(const char* text, double& out) {
    char* end = nullptr;
    // strtod sets errno on overflow but does not clear it on success, so a stale ERANGE would
    // refuse a good number. An empty text fails on end == text. Unlike parseSize, out is written
    // even on failure, so the caller must not go on with it.
    errno = 0;
    out = std::strtod(text, &end);
    return end != text && *end == '\0' && errno != ERANGE && std::isfinite(out) && out >= 0.0;
}

// Options naming a file or directory: an empty value would quietly mean "none" or ".".
const char* needPath(const char* name, const char* text) {
    // Ends the process rather than returning an error, which lets the option branches assign the
    // result directly. It also means a non-empty path can serve later as the sign that its option
    // was given.
    if (text[0] == '\0') {
        std::fprintf(stderr, "timberline: %s needs a path, not an empty value\n", name);
        std::exit(2);
    }
    return text;
}

}  // namespace

int runCommandLine(int argc, char** argv) {
    std::string scenario;
    HeadlessOptions headless;
    bool headlessAsked = false, secondsGiven = false, frameStats = false, debugView = false;
    ScreenshotOptions shot;
    bool framesGiven = false, sceneGiven = false, sizeGiven = false;
    for (int i = 1; i < argc; ++i) {
        std::string_view arg = argv[i];
        // Takes the next argument and moves i, captured by reference, past it: for "--seconds 5" i
        // goes from 1 to 2, and the loop goes on at 3. The value is taken whatever it looks like,
        // so in "--scenario --headless" the second word is the file name.
        auto value = [&](const char* name) -> const char* {
            if (i + 1 >= argc) {
                std::fprintf(stderr, "timberline: %s needs a value\n", name);
                std::exit(2);
            }
            return argv[++i];
        };
        if (arg == "--headless") {
            headlessAsked = true;
        } else if (arg == "--scenario") {
            scenario = needPath("--scenario", value("--scenario"));
        } else if (arg == "--data-dir") {
            headless.dataDir = needPath("--data-dir", value("--data-dir"));
        } else if (arg == "--scenes") {
            headless.scenesDir = needPath("--scenes", value("--scenes"));
        } else if (arg == "--seconds") {
            const char* text = value("--seconds");
            if (!parseSeconds(text, headless.seconds)) {
                std::fprintf(
                    stderr,
                    "timberline: --seconds needs a finite number of 0 or more, not \"%s\"\n", text);
                return 2;
            }
            // headless.seconds starts with the headless default, so its value alone cannot show
            // whether the option was used. The window branch needs to know, because its own
            // default is 0.
            secondsGiven = true;
        } else if (arg == "--frame-stats") {
            frameStats = true;
        } else if (arg == "--autoplay") {
            headless.autoplay = true;
        } else if (arg == "--level") {
            const char* text = value("--level");
            char* end = nullptr;
            long level = std::strtol(text, &end, 10);
            // 1 is the least level accepted, so a positive autoplayLevel later shows that --level
            // was given.
            if (end == text || *end != '\0' || level < 1 || level > 1000) {
                std::fprintf(stderr, "timberline: --level needs a level number, not \"%s\"\n",
                             text);
                return 2;
            }
            headless.autoplayLevel = static_cast<int>(level);
        } else if (arg == "--debug-view") {
            debugView = true;
        } else if (arg == "--screenshot") {
            shot.output = needPath("--screenshot", value("--screenshot"));
        } else if (arg == "--frames") {
            const char* text = value("--frames");
            char* end = nullptr;
            shot.frames = std::strtol(text, &end, 10);
            if (end == text || *end != '\0' || shot.frames < 1 || shot.frames > 100000) {
                std::fprintf(
                    stderr,
                    "timberline: --frames needs a whole number from 1 to 100000, not \"%s\"\n",
                    text);
                return 2;
            }
            framesGiven = true;
        } else if (arg == "--size") {
            const char* text = value("--size");
            if (!parseSize(text, shot.width, shot.height)) {
                std::fprintf(stderr,
                             "timberline: --size needs WIDTHxHEIGHT, each 16 to 8192, not \"%s\"\n",
                             text);
                return 2;
            }
            sizeGiven = true;
        } else if (arg == "--scene") {
            // Not passed through needPath, since this may be a scene's name and not a path. The
            // flag records the option even when the value is empty.
            shot.scene = value("--scene");
            sceneGiven = true;
        } else if (arg == "--help" || arg == "-h") {
            // Acts as soon as it is reached: a bad option before it has already returned 2, and
            // arguments after it are not read.
            usage();
            return 0;
        } else {
            std::fprintf(stderr, "timberline: unknown option \"%s\"\n", argv[i]);
            usage();
            return 2;
        }
    }

    // Both "--level 3 --autoplay" and the reverse pass here; --level by itself is refused.
    if (headless.autoplayLevel > 0 && !headless.autoplay) {
        std::fprintf(stderr, "timberline: --level goes with --autoplay\n");
        return 2;
    }
    if (headless.autoplay && (!shot.output.empty() || !scenario.empty())) {
        std::fprintf(stderr,
                     "timberline: --autoplay does not go with --screenshot or --scenario (a "
                     "scenario's autoplay command plays there)\n");
        return 2;
    }
    // Must come before the scenario branch: with both --screenshot and --scenario, the scenario is
    // handed to the screenshot run instead of being played by ScenarioRunner. The data and scene
    // directories were collected in the headless options whatever the mode, so they are copied
    // over here.
    if (!shot.output.empty()) {
        if (sceneGiven && !scenario.empty()) {
            std::fprintf(stderr, "timberline: --scene and --scenario do not go together\n");
            return 2;
        }
        shot.scenario = scenario;
        shot.dataDir = headless.dataDir;
        shot.scenesDir = headless.scenesDir;
        shot.debugView = debugView;
        return runScreenshot(shot);
    }
    // Reached without --screenshot, where these three would have no effect; refusing them beats
    // ignoring them silently.
    if (framesGiven || sceneGiven || sizeGiven) {
        std::fprintf(stderr, "timberline: --frames, --scene and --size go with --screenshot\n");
        return 2;
    }
    if (!scenario.empty()) {
        ScenarioRunner runner({headless.dataDir, headless.scenesDir});
        return runner.runFile(scenario);
    }
    if (!headlessAsked) {
        // Filled by position, with three bools in a row, so the order here must follow the order
        // of the fields. Without --seconds the window gets 0, not the headless default.
        DesktopOptions desktop{headless.dataDir,
                               headless.scenesDir,
                               secondsGiven ? headless.seconds : 0.0,
                               frameStats,
                               debugView,
                               headless.autoplay,
                               headless.autoplayLevel};
        std::string why;
        // An empty result means no window could be had, with the reason in why, and control falls
        // through to the headless run. Any status, including a failing one, is returned as it is.
        if (std::optional<int> status = runDesktop(desktop, why)) return *status;
        std::fprintf(stderr, "timberline: no window (%s); running headless\n", why.c_str());
    }
    // Serves both --headless and the fallback from a missing window. In the fallback
    // headless.seconds applies, so a run meant to last until the game quits gets the headless time
    // limit.
    return runHeadless(headless);
}

}  // namespace app
