#pragma once
#include <filesystem>
#include <optional>
#include <string>

namespace app {

struct DesktopOptions {
    std::filesystem::path dataDir;
    std::filesystem::path scenesDir;
    double seconds = 0.0;     // stop after this long; <= 0 runs until the window closes
    bool frameStats = false;  // print the frame times on exit
    bool debugView = false;   // draw the editor markers
    bool autoplay = false;    // the bot plays, from the gameplay scene
    int autoplayLevel = 0;    // the level it plays; 0: the stored one
};

// Plays the game in a window from the first scene of the build order. nullopt and
// `whyNoWindow` when no window can open (no display, no OpenGL 3.3); the game has not started
// then, so the caller can run it headless instead.
std::optional<int> runDesktop(const DesktopOptions& options, std::string& whyNoWindow);

}  // namespace app
