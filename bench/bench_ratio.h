#pragma once
// Ratios printed at the end of the benchmark run, each a figure over a baseline measured in
// the same run, with the target it should stay within:
//   RATIO frame_10000: 1.05 (target <= 1.2)
// Each figure is the least CPU time per iteration over a few repetitions: on a shared machine
// other work only ever adds time, so the least is the steadiest figure.
#include <benchmark/benchmark.h>

#include <map>
#include <string>
#include <vector>

namespace bench {

struct Ratio {
    const char* name;
    const char* measured;  // benchmark names, as reported ("BM_EngineFrame/1000")
    const char* baseline;
    double target;
};

// Registers a ratio; use at namespace scope: `const bool kAdded = bench::addRatio({...});`.
bool addRatio(const Ratio& ratio);
// A figure measured against a fixed goal rather than a baseline (a share of a 60 Hz frame,
// say), printed with the ratios as "RATIO NAME: figure/goal (target <= 1) DETAIL".
void addGoalRatio(std::string name, double figure, double goal, std::string detail = {});
// For the benchmarks ratios use (`->Apply(bench::forRatio)`): repeats them and reports their
// least time as the "min" aggregate.
void forRatio(benchmark::internal::Benchmark* b);

// Collects each benchmark's figure as it is reported.
class RatioReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override;
    // Prints every registered ratio whose two benchmarks ran.
    void printRatios() const;

private:
    std::map<std::string, double> cpuNs_;
};

}  // namespace bench
