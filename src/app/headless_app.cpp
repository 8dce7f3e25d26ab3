/*
 * Runs the game without a window in a loop of fixed steps. Each frame advances the game by 1/60 s
 * whatever the clock says, and the time limit counts those steps, so a run of 20 seconds is about
 * 1200 frames even when it is not paced. The optional bot acts before the engine's frame, and
 * changes of screen are printed as they are seen.
 */
#include "app/headless_app.h"

#include <chrono>
#include <cstdio>
#include <optional>
#include <string>
#include <thread>

#include "app/game_start.h"
#include "bot/autoplayer.h"
#include "platform/app/app_services.h"
#include "platform/app/log.h"
#include "platform/engine.h"
#include "platform/scene/scene_manager.h"

namespace app {

namespace {

// Nothing is drawn headless, so the run says where it is: once per screen.
void sayScreen(const std::string& scene) {
    if (scene == "Consent")
        std::printf(
            "timberline: headless, on the consent screen; it waits for the player's "
            "consent, which no one gives here\n");
    else
        std::printf("timberline: headless, on screen %s\n", scene.c_str());
    // Flushed so that the line shows at once even when stdout is a pipe or a file.
    std::fflush(stdout);
}

}  // namespace

int runHeadless(const HeadlessOptions& options) {
    tl::EngineOptions eo;
    eo.dataDir = options.dataDir;
    eo.scenesDir = options.scenesDir;
    tl::Engine engine(eo);
    if (options.autoplay ? !startGameplay(engine, options.autoplayLevel) : !startFirstScene(engine))
        return 2;  // unusable scene files
    std::optional<bot::Autoplayer> player;
    if (options.autoplay) player.emplace(engine);

    using Clock = std::chrono::steady_clock;
    constexpr double kFrame = 1.0 / 60.0;
    const auto frameDuration =
        std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(kFrame));
    auto next = Clock::now();
    double elapsed = 0.0;
    std::string screen;
    while (!engine.app().quitRequested() && (options.seconds <= 0.0 || elapsed < options.seconds)) {
        // Checked once a frame, so a scene that comes and goes within one frame is not reported.
        if (const std::string& now = engine.scenes().activeSceneName(); now != screen) {
            screen = now;
            sayScreen(screen);
        }
        if (player) player->playSessions();
        engine.runFrame(kFrame);
        elapsed += kFrame;
        if (options.realTime) {
            // The schedule moves by a fixed step and is not reset when a frame is late: the next
            // sleeps return at once until the run has caught up.
            next += frameDuration;
            std::this_thread::sleep_until(next);
        }
    }
    player.reset();
    // Printed before the shutdown because it still asks the engine for the scene and the reason
    // for stopping.
    std::printf("timberline: headless run stopped after %.0f s on screen %s (%s)\n", elapsed,
                engine.scenes().activeSceneName().c_str(),
                engine.app().quitRequested() ? "the game quit" : "its time was up");
    engine.shutdown();
    return 0;
}

}  // namespace app
