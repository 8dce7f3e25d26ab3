#include "app/headless_app.h"

#include <chrono>
#include <cstdio>
#include <optional>
#include <thread>

#include "app/game_start.h"
#include "bot/autoplayer.h"
#include "platform/app/app_services.h"
#include "platform/app/log.h"
#include "platform/engine.h"
#include "platform/scene/scene_manager.h"

namespace app {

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
    while (!engine.app().quitRequested() && (options.seconds <= 0.0 || elapsed < options.seconds)) {
        if (player) player->playSessions();
        engine.runFrame(kFrame);
        elapsed += kFrame;
        if (options.realTime) {
            next += frameDuration;
            std::this_thread::sleep_until(next);
        }
    }
    player.reset();
    engine.shutdown();
    return 0;
}

}  // namespace app
