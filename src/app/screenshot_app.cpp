/*
 * Runs the game offscreen for a set number of frames and writes one picture of the result.
 * runScreenshot settles where the settings store lives, then gets an engine to the wanted state in
 * one of three ways: a played scenario, a named scene or the first scene. Each way that succeeds
 * ends in capture, which opens a front end on that engine, steps the frames and writes the file.
 * Failures come back as a nonzero status.
 */
#include "app/screenshot_app.h"

#include <stdlib.h>

#include <cstdio>
#include <memory>

#include "app/front_end_options.h"
#include "app/game_start.h"
#include "app/scenario_runner.h"
#include "platform/app/app_services.h"
#include "platform/desktop/desktop_front_end.h"
#include "platform/engine.h"
#include "platform/scene/component_registry.h"
#include "platform/scene/scene_manager.h"

namespace app {

namespace {

// A settings store for this run only, so pictures never touch the player's progress.
class ScratchDir {
public:
    ScratchDir() {
        std::string pattern =
            (std::filesystem::temp_directory_path() / "timberline-shot-XXXXXX").string();
        // mkdtemp swaps the X's for a unique name inside the string itself, so the buffer has to
        // be writable. When it fails, path_ stays empty, and runScreenshot tests for that.
        if (mkdtemp(pattern.data())) path_ = pattern;
    }
    ~ScratchDir() {
        std::error_code ec;
        // The error_code overload keeps a failed removal from throwing out of the destructor.
        if (!path_.empty()) std::filesystem::remove_all(path_, ec);
    }
    const std::filesystem::path& path() const { return path_; }

private:
    std::filesystem::path path_;
};

// A named scene: one of the build order, or else a scene file's path.
bool loadNamedScene(tl::SceneManager& scenes, const std::string& scene) {
    if (scenes.buildIndexOf(scene) >= 0) {
        scenes.loadScene(scene);
        if (scenes.applyPendingLoad()) return true;
    } else {
        std::error_code ec;
        if (!std::filesystem::is_regular_file(scene, ec)) {
            std::fprintf(stderr,
                         "timberline: no scene \"%s\" in the build order and no such file\n",
                         scene.c_str());
            return false;
        }
        if (scenes.loadFileNow(scene)) return true;
    }
    std::fprintf(stderr, "timberline: %s\n", scenes.lastError()->c_str());
    return false;
}

int capture(tl::Engine& engine, const ScreenshotOptions& options) {
    tl::FrontEndOptions fo = frontEndOptions(options.scenesDir);
    fo.offscreen = true;
    fo.sound = false;
    fo.width = options.width;
    fo.height = options.height;
    fo.debugView = options.debugView;
    std::string error;
    auto frontEnd = tl::DesktopFrontEnd::open(engine, fo, error);
    if (!frontEnd) {
        std::fprintf(stderr, "timberline: cannot draw offscreen (%s)\n", error.c_str());
        return 1;
    }
    constexpr double kFrame = 1.0 / 60.0;
    // The step is fixed, so 60 frames are one second of game time however long the drawing takes.
    // A quit request ends the loop early, and the picture is still written.
    for (long i = 0; i < options.frames && !engine.app().quitRequested(); ++i) {
        frontEnd->pollEvents();
        engine.runFrame(kFrame);
        frontEnd->afterFrame();
        frontEnd->render(kFrame);
    }
    if (!frontEnd->writeScreenshot(options.output, error)) {
        std::fprintf(stderr, "timberline: %s\n", error.c_str());
        return 1;
    }
    return 0;
}

}  // namespace

int runScreenshot(const ScreenshotOptions& options) {
    // Declared ahead of the engines below, so it is destroyed after them and the folder outlasts
    // the store's user.
    ScratchDir scratch;
    std::filesystem::path dataDir = options.dataDir.empty() ? scratch.path() : options.dataDir;
    if (dataDir.empty()) {
        std::fprintf(stderr, "timberline: cannot make a scratch folder for the settings store\n");
        return 1;
    }
    if (!options.scenario.empty()) {
        ScenarioRunner runner({dataDir, options.scenesDir});
        // A nonzero status is passed on unchanged, and no picture is taken.
        if (int status = runner.runFile(options.scenario); status != 0) return status;
        return capture(runner.engine(), options);
    }
    tl::EngineOptions eo;
    eo.dataDir = dataDir;
    eo.scenesDir = options.scenesDir;
    tl::Engine engine(eo);
    if (options.scene.empty()) {
        if (!startFirstScene(engine)) return 2;
    } else {
        // A scene file given by path needs no build order, so a bad one is only logged.
        prepareGame(engine);
        if (!loadNamedScene(engine.scenes(), options.scene)) return 1;
    }
    int status = capture(engine, options);
    engine.shutdown();
    return status;
}

}  // namespace app
