/*
 * Keeps two lists of ratios and prints them once the benchmarks have run. ReportRuns stores one
 * CPU time per benchmark name, and printRatios looks up both names of a ratio there, so it must
 * come after the run. Goal ratios bypass that map, bringing their own figure.
 */
#include "bench_ratio.h"

#include <algorithm>
#include <cstdio>
#include <vector>

namespace bench {

namespace {
// Filled during static initialisation from several files, so it is made on first use.
std::vector<Ratio>& ratios() {
    static std::vector<Ratio> all;
    return all;
}
struct GoalRatio {
    std::string name;
    double figure, goal;
    std::string detail;
};
std::vector<GoalRatio>& goalRatios() {
    static std::vector<GoalRatio> all;
    return all;
}
}  // namespace

// The constant true lets registrations be chained with && in one initialiser.
bool addRatio(const Ratio& ratio) {
    ratios().push_back(ratio);
    return true;
}

void addGoalRatio(std::string name, double figure, double goal, std::string detail) {
    goalRatios().push_back({std::move(name), figure, goal, std::move(detail)});
}

void forRatio(benchmark::internal::Benchmark* b) {
    // ReportRuns picks this aggregate out by the name "min", so the two must match.
    b->Repetitions(5)->ReportAggregatesOnly(true)->ComputeStatistics(
        "min", [](const std::vector<double>& v) { return *std::min_element(v.begin(), v.end()); });
}

void RatioReporter::ReportRuns(const std::vector<Run>& runs) {
    for (const Run& r : runs) {
        // A single run gives its own time; a repeated one its least.
        std::string name = r.run_name.str();
        // "BM_EngineFrame/1000/repeats:5" becomes "BM_EngineFrame/1000", as ratios name it;
        // without the suffix, find gives npos and the name stays whole.
        name = name.substr(0, name.find("/repeats:"));
        if (r.run_type == Run::RT_Iteration && r.repetitions <= 1)
            cpuNs_[name] = r.GetAdjustedCPUTime();
        else if (r.run_type == Run::RT_Aggregate && r.aggregate_name == "min")
            cpuNs_[name] = r.GetAdjustedCPUTime();
    }
    ConsoleReporter::ReportRuns(runs);
}

void RatioReporter::printRatios() const {
    for (const Ratio& r : ratios()) {
        auto measured = cpuNs_.find(r.measured);
        auto baseline = cpuNs_.find(r.baseline);
        // A benchmark filtered out of the run has no entry, so its ratio is skipped silently.
        if (measured == cpuNs_.end() || baseline == cpuNs_.end() || baseline->second <= 0.0)
            continue;
        std::printf("RATIO %s: %.2f (target <= %g)\n", r.name, measured->second / baseline->second,
                    r.target);
    }
    for (const GoalRatio& g : goalRatios())
        std::printf("RATIO %s: %.2f (target <= 1) %s\n", g.name.c_str(), g.figure / g.goal,
                    g.detail.c_str());
}

}  // namespace bench
