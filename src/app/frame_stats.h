#pragma once
// Frame times of the desktop loop, kept without allocating: a count, a sum, the largest, and
// a histogram of 0.1 ms bins for the 95th percentile.
#include <array>
#include <cstdint>
#include <string>

namespace app {

class FrameStats {
public:
    void add(double seconds);
    std::uint64_t count() const { return count_; }
    double meanMs() const { return count_ ? sumMs_ / static_cast<double>(count_) : 0.0; }
    double maxMs() const { return maxMs_; }
    // The time that this share of frames (0..1) stayed within, to the bin.
    double percentileMs(double share) const;
    // "N frames: mean X ms, 95% within Y ms, slowest Z ms"
    std::string summary() const;

private:
    static constexpr double kBinMs = 0.1;
    static constexpr std::size_t kBins = 2000;  // the last bin holds everything from 200 ms
    std::array<std::uint32_t, kBins> bins_{};
    std::uint64_t count_ = 0;
    double sumMs_ = 0.0;
    double maxMs_ = 0.0;
};

}  // namespace app
