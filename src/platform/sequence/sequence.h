#pragma once
// Timed sequences: C++20 coroutines that wait for the next frame or for scaled seconds.
//
//   tl::Sequence GameManager::waitGameOver() {
//       pnGameOver->setActive(true);
//       co_await tl::seconds(1.0);
//       ...
//   }
//   startSequence(waitGameOver());
//
// A Sequence is a move-only handle; starting it hands the coroutine to the engine's
// scheduler, which owns it from then on.
#include <coroutine>
#include <cstdint>
#include <exception>
#include <utility>

namespace tl {

class Clock;

using SequenceId = std::uint64_t;

struct NextFrameWait {};
struct SecondsWait {
    double seconds;
};

// Resume in the next frame.
inline NextFrameWait nextFrame() {
    return {};
}
// Resume at the first frame in which `s` scaled seconds have passed (0: the next frame).
inline SecondsWait seconds(double s) {
    return {s};
}

struct SequenceWait {
    enum class Kind { None, NextFrame, Seconds };
    Kind kind = Kind::None;
    std::uint64_t frame = 0;  // frame in which the wait began
    double since = 0.0;       // game time when the wait began
    double duration = 0.0;
};

class Sequence {
public:
    struct promise_type {
        SequenceWait wait;
        const Clock* clock = nullptr;  // set by the scheduler before the first resume

        Sequence get_return_object() {
            return Sequence(std::coroutine_handle<promise_type>::from_promise(*this));
        }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { std::terminate(); }

        std::suspend_always await_transform(NextFrameWait);
        std::suspend_always await_transform(SecondsWait w);
    };
    using Handle = std::coroutine_handle<promise_type>;

    Sequence() = default;
    explicit Sequence(Handle h) : handle_(h) {}
    Sequence(Sequence&& o) noexcept : handle_(std::exchange(o.handle_, {})) {}
    Sequence& operator=(Sequence&& o) noexcept {
        if (this != &o) {
            if (handle_) handle_.destroy();
            handle_ = std::exchange(o.handle_, {});
        }
        return *this;
    }
    ~Sequence() {
        if (handle_) handle_.destroy();
    }

    // The scheduler takes ownership.
    Handle release() { return std::exchange(handle_, {}); }

private:
    Handle handle_;
};

}  // namespace tl
