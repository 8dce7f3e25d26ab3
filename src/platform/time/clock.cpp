/*
 * Each frame's duration is clamped to the cap, then multiplied by the time scale; the scaled step
 * advances game time and enters a small ring that the smoothed delta averages.
 */
#include "platform/time/clock.h"

#include <algorithm>

namespace tl {

void Clock::beginFrame(double unscaledSeconds) {
    unscaledDeltaTime_ = std::clamp(unscaledSeconds, 0.0, kMaxUnscaledFrame);
    deltaTime_ = unscaledDeltaTime_ * timeScale_;
    time_ += deltaTime_;
    unscaledTime_ += unscaledDeltaTime_;
    ++frame_;
    recent_[static_cast<std::size_t>(recentNext_)] = deltaTime_;
    recentNext_ = (recentNext_ + 1) % kSmoothingFrames;
    recentCount_ = std::min(recentCount_ + 1, kSmoothingFrames);
}

double Clock::smoothDeltaTime() const {
    if (recentCount_ == 0) return 0.0;
    double sum = 0.0;
    // Before the ring wraps, only slots 0 to recentCount_ - 1 hold frames.
    for (int i = 0; i < recentCount_; ++i) sum += recent_[static_cast<std::size_t>(i)];
    return sum / recentCount_;
}

}  // namespace tl
