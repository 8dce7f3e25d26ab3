#include "app/command_line.h"

#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

#include "app/headless_app.h"
#include "app/scenario_runner.h"

namespace app {

namespace {

void usage() {
    std::fprintf(stderr,
                 "usage: timberline [--headless] [--scenario FILE] [--data-dir DIR]\n"
                 "                  [--seconds N] [--scenes DIR]\n"
                 "  --headless        run without a window\n"
                 "  --scenario FILE   play a scenario file and check its expectations\n"
                 "  --data-dir DIR    keep the settings store in DIR\n"
                 "  --seconds N       stop after N seconds (0: run until the game quits)\n"
                 "  --scenes DIR      read scene files from DIR\n");
}

}  // namespace

int runCommandLine(int argc, char** argv) {
    std::string scenario;
    HeadlessOptions headless;
    for (int i = 1; i < argc; ++i) {
        std::string_view arg = argv[i];
        auto value = [&](const char* name) -> const char* {
            if (i + 1 >= argc) {
                std::fprintf(stderr, "timberline: %s needs a value\n", name);
                std::exit(2);
            }
            return argv[++i];
        };
        if (arg == "--headless") {
            // Until the desktop front end exists every run is headless.
        } else if (arg == "--scenario") {
            scenario = value("--scenario");
        } else if (arg == "--data-dir") {
            headless.dataDir = value("--data-dir");
        } else if (arg == "--scenes") {
            headless.scenesDir = value("--scenes");
        } else if (arg == "--seconds") {
            const char* text = value("--seconds");
            char* end = nullptr;
            headless.seconds = std::strtod(text, &end);
            if (end == text || *end != '\0') {
                std::fprintf(stderr, "timberline: --seconds needs a number, not \"%s\"\n", text);
                return 2;
            }
        } else if (arg == "--help" || arg == "-h") {
            usage();
            return 0;
        } else {
            std::fprintf(stderr, "timberline: unknown option \"%s\"\n", argv[i]);
            usage();
            return 2;
        }
    }
    if (!scenario.empty()) {
        ScenarioRunner runner({headless.dataDir, headless.scenesDir});
        return runner.runFile(scenario);
    }
    return runHeadless(headless);
}

}  // namespace app
