#pragma once
#include <filesystem>

namespace app {

struct HeadlessOptions {
    std::filesystem::path dataDir;
    std::filesystem::path scenesDir;
    double seconds = 20.0;  // how long to run; <= 0 runs until the game quits
    bool realTime = true;   // pace frames at 60 a second
    bool autoplay = false;  // the bot plays, from the gameplay scene
    int autoplayLevel = 0;  // the level it plays; 0: the stored one
};

// Runs the game without a window from the first scene of the build order, its log on stdout.
int runHeadless(const HeadlessOptions& options);

}  // namespace app
