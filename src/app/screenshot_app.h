#pragma once
#include <filesystem>
#include <string>

namespace app {

struct ScreenshotOptions {
    std::filesystem::path output;    // the PNG to write
    long frames = 1;                 // frames to run and draw before the picture is taken
    std::string scene;               // a scene of the build order, or a scene file's path
    std::filesystem::path scenario;  // or: play this scenario first
    std::filesystem::path dataDir;   // empty: a fresh store that is thrown away
    std::filesystem::path scenesDir;
    int width = 1280;  // the picture's size, to see the layout on other window shapes
    int height = 720;
    bool debugView = false;  // draw the editor markers
};

// Renders offscreen at width x height (1280x720 unless asked), 1/60 s per frame, and writes the
// last frame as PNG. A display (Xvfb serves) gives the OpenGL context; without one SDL's offscreen
// driver is tried. Exit status: 0 written; 1 the scene or picture failed, or the scenario's
// expectations did not hold; 2 unusable arguments.
int runScreenshot(const ScreenshotOptions& options);

}  // namespace app
