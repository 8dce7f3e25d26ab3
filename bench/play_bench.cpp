// Real play: the bot plays each level of the campaign headless, from the gameplay scene's
// start to the level's outcome, and every simulated frame is timed (the bot's own look
// before a frame is not). A frame's mean should stay within 1% of a 60 Hz frame (167 µs);
// the ratio is the mean over that goal. Each level runs once: its frames are the samples.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <string>
#include <vector>

#include "app/game_start.h"
#include "bench_ratio.h"
#include "bot/autoplayer.h"
#include "platform/engine.h"
#include "platform/time/clock.h"

namespace {

constexpr int kLevels = 12;
constexpr double kFrame = 1.0 / 60.0;
constexpr double kGameSecondsCap = 400.0;  // a level the bot cannot win stops here
constexpr double kMeanGoalMicros = 1e6 / 60.0 / 100.0;

void BM_PlayLevel(benchmark::State& state) {
    const int level = static_cast<int>(state.range(0));
    std::vector<double> micros;
    double gameSeconds = 0.0;
    bool won = false;
    for (auto _ : state) {
        tl::EngineOptions o;
        o.inMemoryStore = true;
        o.echoLog = false;
        tl::Engine engine(o);
        if (!app::startGameplay(engine, level)) {
            state.SkipWithError("the gameplay scene did not load");
            return;
        }
        bot::Autoplayer player(engine);
        micros.clear();
        micros.reserve(30000);
        const double start = engine.clock().time();
        while (bot::Autoplayer::outcome() == bot::Autoplayer::Outcome::None &&
               engine.clock().time() - start < kGameSecondsCap) {
            player.playSessions();
            const auto before = std::chrono::steady_clock::now();
            engine.runFrame(kFrame);
            const auto after = std::chrono::steady_clock::now();
            micros.push_back(std::chrono::duration<double, std::micro>(after - before).count());
        }
        gameSeconds = engine.clock().time() - start;
        won = bot::Autoplayer::outcome() == bot::Autoplayer::Outcome::Won;
        player.stop();
    }
    if (micros.empty()) return;
    std::vector<double> sorted = micros;
    std::sort(sorted.begin(), sorted.end());
    double sum = 0.0;
    for (double m : micros) sum += m;
    const double mean = sum / static_cast<double>(micros.size());
    const auto p99 = sorted[std::min(sorted.size() - 1, sorted.size() * 99 / 100)];
    state.counters["won"] = won ? 1.0 : 0.0;
    state.counters["game_s"] = gameSeconds;
    state.counters["frames"] = static_cast<double>(micros.size());
    state.counters["mean_us"] = mean;
    state.counters["p99_us"] = p99;
    state.counters["worst_us"] = sorted.back();
    char detail[160];
    std::snprintf(detail, sizeof detail,
                  "%s after %.1f s of game time, %zu frames: mean %.0f us, p99 %.0f us, worst "
                  "%.0f us",
                  won ? "won" : "NOT WON", gameSeconds, micros.size(), mean, p99, sorted.back());
    bench::addGoalRatio("play_level" + std::to_string(level) + "_mean", mean, kMeanGoalMicros,
                        detail);
}

BENCHMARK(BM_PlayLevel)->DenseRange(1, kLevels)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
