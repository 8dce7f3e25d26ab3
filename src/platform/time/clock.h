#pragma once
// Frame time, scaled time and the fixed physics step.
//
// Times are doubles. Frame time is the unscaled frame time (capped at 1/3 s) times the time
// scale; inside FixedUpdate it is the fixed step. Game time is scaled time since start.
#include <array>
#include <cstdint>

namespace tl {

class Clock {
public:
    static constexpr double kFixedStep = 0.02;
    static constexpr double kMaxUnscaledFrame = 1.0 / 3.0;
    static constexpr int kSmoothingFrames = 10;

    double timeScale() const { return timeScale_; }
    // Negative scales make no sense for waits and tweens; they are clamped to 0.
    void setTimeScale(double scale) { timeScale_ = scale < 0.0 ? 0.0 : scale; }

    // Scaled frame time (the fixed step inside FixedUpdate).
    double deltaTime() const { return inFixedStep_ ? kFixedStep : deltaTime_; }
    double unscaledDeltaTime() const { return unscaledDeltaTime_; }
    double smoothDeltaTime() const;
    double fixedDeltaTime() const { return kFixedStep; }
    // Scaled seconds since start.
    double time() const { return time_; }
    double unscaledTime() const { return unscaledTime_; }
    std::uint64_t frame() const { return frame_; }
    bool inFixedStep() const { return inFixedStep_; }

    // Engine use: begin frame `frame` with the given unscaled duration.
    void beginFrame(double unscaledSeconds);
    void setInFixedStep(bool inside) { inFixedStep_ = inside; }

private:
    double timeScale_ = 1.0;
    double deltaTime_ = 0.0;
    double unscaledDeltaTime_ = 0.0;
    double time_ = 0.0;
    double unscaledTime_ = 0.0;
    std::uint64_t frame_ = 0;
    bool inFixedStep_ = false;
    std::array<double, kSmoothingFrames> recent_{};
    int recentCount_ = 0;
    int recentNext_ = 0;
};

}  // namespace tl
