// The cost of a frame's dispatch, against a baseline measured in the same run: a plain loop
// of virtual calls over the same number of objects doing the same work. The baseline's
// objects come from another file (virtual_mover.cpp), so each call is a real indirect call.
//
// Each baseline object is as large as the engine's component and is made right after blocks
// the size of a scene object and its component list, as an engine component is: both loops
// then cover memory laid out the same way, and the ratio measures dispatch, not layout.
// (Packed densely, 10,000 baseline objects fit in L2 and the engine's objects do not; the
// engine frame then measures about 1.4x.)
//
// This file holds main: it prints the benchmark table, then every registered ratio.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "bench_ratio.h"
#include "platform/engine.h"
#include "platform/scene/game_object.h"
#include "platform/scene/world.h"
#include "virtual_mover.h"

namespace {

struct Mover : tl::Component {
    static constexpr const char* kTypeName = "Mover";
    float x = 0.f;
    void Update() { x += 0.01f; }
};

void BM_BaselineVirtualLoop(benchmark::State& state) {
    std::vector<std::unique_ptr<char[]>> sceneObjects;
    std::vector<std::unique_ptr<bench::VirtualMover>> movers;
    for (int i = 0; i < state.range(0); ++i) {
        sceneObjects.push_back(std::make_unique<char[]>(sizeof(tl::GameObject)));
        sceneObjects.push_back(std::make_unique<char[]>(sizeof(Mover*)));  // its component list
        movers.push_back(bench::makeVirtualMover());
    }
    for (auto _ : state) {
        for (auto& m : movers) m->update();
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

void BM_EngineFrame(benchmark::State& state) {
    tl::EngineOptions o;
    o.inMemoryStore = true;
    o.echoLog = false;
    tl::Engine engine(o);
    for (int i = 0; i < state.range(0); ++i) engine.world().createObject("M").addComponent<Mover>();
    engine.runFrame(1.0 / 60.0);
    for (auto _ : state) {
        engine.runFrame(1.0 / 60.0);
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

BENCHMARK(BM_BaselineVirtualLoop)->Arg(1000)->Arg(10000)->Apply(bench::forRatio);
BENCHMARK(BM_EngineFrame)->Arg(1000)->Arg(10000)->Apply(bench::forRatio);

const bool kRatios =
    bench::addRatio({"frame_1000", "BM_EngineFrame/1000", "BM_BaselineVirtualLoop/1000", 1.2}) &&
    bench::addRatio({"frame_10000", "BM_EngineFrame/10000", "BM_BaselineVirtualLoop/10000", 1.2});

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    bench::RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    reporter.printRatios();
    benchmark::Shutdown();
    return 0;
}
