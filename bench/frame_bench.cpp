// The cost of a frame's dispatch, against a baseline measured in the same run: a plain
// loop of virtual calls over the same number of objects doing the same work.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/engine.h"
#include "platform/scene/world.h"

namespace {

struct Mover : tl::Component {
    static constexpr const char* kTypeName = "Mover";
    float x = 0.f;
    void Update() { x += 0.01f; }
};

struct VirtualMover {
    virtual ~VirtualMover() = default;
    virtual void update() { x += 0.01f; }
    float x = 0.f;
};

void BM_BaselineVirtualLoop(benchmark::State& state) {
    std::vector<std::unique_ptr<VirtualMover>> movers;
    for (int i = 0; i < state.range(0); ++i) movers.push_back(std::make_unique<VirtualMover>());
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

BENCHMARK(BM_BaselineVirtualLoop)->Arg(1000)->Arg(10000);
BENCHMARK(BM_EngineFrame)->Arg(1000)->Arg(10000);

}  // namespace

// Prints each engine figure as a ratio to the baseline of the same size.
int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    struct Collect : benchmark::ConsoleReporter {
        std::map<std::string, double> ns;
        void ReportRuns(const std::vector<Run>& runs) override {
            for (const Run& r : runs) ns[r.benchmark_name()] = r.GetAdjustedRealTime();
            ConsoleReporter::ReportRuns(runs);
        }
    } reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    for (const char* n : {"1000", "10000"}) {
        double base = reporter.ns["BM_BaselineVirtualLoop/" + std::string(n)];
        double eng = reporter.ns["BM_EngineFrame/" + std::string(n)];
        if (base > 0 && eng > 0)
            std::printf("frame with %s updating components: %.2fx the bare virtual loop\n", n,
                        eng / base);
    }
    benchmark::Shutdown();
    return 0;
}
