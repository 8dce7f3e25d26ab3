/*
 * Counts frame times into a fixed histogram and running totals, from which the summary is worked
 * out on demand.
 */
#include "app/frame_stats.h"

#include <algorithm>
#include <cstdio>

namespace app {

void FrameStats::add(double seconds) {
    // Clamped at zero because a negative value cannot be cast to a bin index.
    double ms = std::max(seconds * 1000.0, 0.0);
    auto bin = std::min(static_cast<std::size_t>(ms / kBinMs), kBins - 1);
    ++bins_[bin];
    ++count_;
    sumMs_ += ms;
    maxMs_ = std::max(maxMs_, ms);
}

double FrameStats::percentileMs(double share) const {
    if (count_ == 0) return 0.0;
    // Rounds up to whole frames: 95% of 10 is 9.5, which needs 10. The answer is the upper edge of
    // the bin reached.
    auto needed = static_cast<std::uint64_t>(share * static_cast<double>(count_) + 0.999999);
    std::uint64_t seen = 0;
    for (std::size_t i = 0; i < kBins; ++i) {
        seen += bins_[i];
        if (seen >= needed) return static_cast<double>(i + 1) * kBinMs;
    }
    return maxMs_;
}

std::string FrameStats::summary() const {
    char text[160];
    std::snprintf(text, sizeof text,
                  "%llu frames: mean %.2f ms, 95%% within %.1f ms, slowest %.1f ms",
                  static_cast<unsigned long long>(count_), meanMs(), percentileMs(0.95), maxMs());
    return text;
}

}  // namespace app
