/*
 * Runs the game in a window: it builds the engine, opens the front end, loads the saved controls,
 * starts a scene and loops until the window closes, the game asks to quit or the time is up. In a
 * pass, input comes first, then the bot, the engine's frame and the drawing; the measured length
 * of the pass becomes the next deltaTime. The result separates no window (nullopt), unusable
 * scenes (2) and a normal end (0).
 */
#include "app/desktop_app.h"

#include <chrono>
#include <cstdio>
#include <thread>

#include "app/controls_file.h"
#include "app/frame_stats.h"
#include "app/front_end_options.h"
#include "app/game_start.h"
#include "bot/autoplayer.h"
#include "platform/app/app_services.h"
#include "platform/app/log.h"
#include "platform/desktop/desktop_front_end.h"
#include "platform/engine.h"
#include "platform/scene/scene_manager.h"

namespace app {

std::optional<int> runDesktop(const DesktopOptions& options, std::string& whyNoWindow) {
    tl::EngineOptions eo;
    eo.dataDir = options.dataDir;
    eo.scenesDir = options.scenesDir;
    tl::Engine engine(eo);
    engine.app().setUrlOpener(tl::makeSystemUrlOpener(engine.log()));

    tl::FrontEndOptions fo = frontEndOptions(options.scenesDir);
    fo.debugView = options.debugView;
    auto frontEnd = tl::DesktopFrontEnd::open(engine, fo, whyNoWindow);
    if (!frontEnd) return std::nullopt;
    const std::filesystem::path controlsFile = controlsFilePath();
    loadControlsFile(controlsFile, frontEnd->settings(), frontEnd->controls(), engine.log());
    frontEnd->applySettings();
    // Registered after the load and applySettings, so neither can write the file back through it.
    // It refers to locals of this function and must not be called once runDesktop has returned.
    frontEnd->onSettingsChanged([&] {
        std::string why;
        if (!saveControlsFile(controlsFile, frontEnd->settings(), frontEnd->controls(), why))
            engine.log().warn("controls: not saved: " + why);
    });
    if (options.autoplay ? !startGameplay(engine, options.autoplayLevel) : !startFirstScene(engine))
        return 2;  // unusable scene files
    // Watching the bot: it plays each gameplay session through the player's controls, and
    // the person watching can still use theirs (the next-level button, say).
    std::optional<bot::Autoplayer> player;
    if (options.autoplay) player.emplace(engine);

    using Clock = std::chrono::steady_clock;
    constexpr double kFrame = 1.0 / 60.0;
    const auto frameDuration =
        std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(kFrame));
    FrameStats busy, interval;
    auto last = Clock::now();
    auto next = last;
    // No frame has been measured yet, so the first one is taken to last 1/60 s.
    double deltaTime = kFrame;
    double elapsed = 0.0;
    while (options.seconds <= 0.0 || elapsed < options.seconds) {
        auto start = Clock::now();
        if (!frontEnd->pollEvents()) break;
        if (player) player->playSessions();
        engine.runFrame(deltaTime);
        if (engine.app().quitRequested()) break;
        frontEnd->afterFrame();
        frontEnd->render(deltaTime);
        frontEnd->present();
        auto end = Clock::now();
        // Taken before the sleep below, so busy leaves out the pacing wait, while interval
        // includes it.
        busy.add(std::chrono::duration<double>(end - start).count());
        if (!frontEnd->vsync()) {
            // No vsync from the driver: hold 60 frames a second ourselves.
            next += frameDuration;
            // A late frame moves the schedule to now; otherwise the following frames would run
            // without a pause until they had caught up.
            if (next < end) next = end;
            std::this_thread::sleep_until(next);
        }
        auto now = Clock::now();
        deltaTime = std::chrono::duration<double>(now - last).count();
        interval.add(deltaTime);
        elapsed += deltaTime;
        last = now;
    }
    if (options.frameStats) {
        std::fprintf(stderr, "timberline: frame work %s\n", busy.summary().c_str());
        std::fprintf(stderr, "timberline: frame interval %s\n", interval.summary().c_str());
    }
    // The bot was built on the engine, so it goes before the engine shuts down.
    player.reset();
    engine.shutdown();
    return 0;
}

}  // namespace app
