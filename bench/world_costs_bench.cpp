// Costs of the world that must not grow with the number of objects, each measured at 1,000
// and at 10,000 objects in the same run:
// - the end-of-frame destroy pass on a frame that destroyed nothing (flat: target 2x);
// - deactivating a parent with that many children, each with a component in all four
//   dispatch lists, while other sequences are live (linear: target 12x for 10x the children).
#include <benchmark/benchmark.h>

#include <vector>

#include "bench_ratio.h"
#include "platform/engine.h"
#include "platform/scene/game_object.h"
#include "platform/scene/world.h"

namespace {

tl::EngineOptions quietEngine() {
    tl::EngineOptions o;
    o.inMemoryStore = true;
    o.echoLog = false;
    return o;
}

struct AllHooks : tl::Component {
    static constexpr const char* kTypeName = "AllHooks";
    int calls = 0;
    void FixedUpdate() { ++calls; }
    void Update() { ++calls; }
    void LateUpdate() { ++calls; }
    void OnGUI() { ++calls; }
};

struct Ticker : tl::Component {
    static constexpr const char* kTypeName = "Ticker";
    tl::Sequence tick() {
        for (;;) co_await tl::nextFrame();
    }
};

void BM_IdleDestroyPass(benchmark::State& state) {
    tl::Engine engine(quietEngine());
    tl::World& world = engine.world();
    for (int i = 0; i < state.range(0); ++i) world.createObject("O").addComponent<AllHooks>();
    engine.runFrame(1.0 / 60.0);
    for (auto _ : state) benchmark::DoNotOptimize(world.flushDestroys());
}

void BM_DeactivateChildren(benchmark::State& state) {
    tl::Engine engine(quietEngine());
    tl::World& world = engine.world();
    tl::GameObject& parent = world.createObject("Parent");
    for (int i = 0; i < state.range(0); ++i) {
        tl::GameObject& child = world.createObject("Child");
        child.transform().setParent(&parent.transform(), false);
        child.addComponent<AllHooks>();
    }
    // Sequences elsewhere: stopping a component's own sequences must not walk them.
    for (int i = 0; i < 100; ++i) {
        auto* t = world.createObject("Ticker").addComponent<Ticker>();
        t->startSequence(t->tick());
    }
    engine.runFrame(1.0 / 60.0);
    for (auto _ : state) {
        parent.setActive(false);
        state.PauseTiming();
        parent.setActive(true);
        engine.runFrame(1.0 / 60.0);  // the lists are compacted after their passes
        state.ResumeTiming();
    }
}

BENCHMARK(BM_IdleDestroyPass)->Arg(1000)->Arg(10000)->Apply(bench::forRatio);
BENCHMARK(BM_DeactivateChildren)->Arg(1000)->Arg(10000)->Apply(bench::forRatio);

const bool kRatios =
    bench::addRatio({"idle_destroy_pass_10000_vs_1000", "BM_IdleDestroyPass/10000",
                     "BM_IdleDestroyPass/1000", 2.0}) &&
    bench::addRatio({"deactivate_10000_vs_1000_children", "BM_DeactivateChildren/10000",
                     "BM_DeactivateChildren/1000", 12.0});

}  // namespace
