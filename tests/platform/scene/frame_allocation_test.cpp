// A steady frame (components updating, sequences waiting, tweens running) allocates nothing.
#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <new>

#include "platform/tween/tween_system.h"
#include "support/engine_fixture.h"

namespace {
std::atomic<long> g_allocations{0};
std::atomic<bool> g_counting{false};
}  // namespace

// The replacements below pair malloc with free; the compiler cannot see that both halves are
// replaced and warns about a mismatch that is not there.
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"

void* operator new(std::size_t size) {
    if (g_counting.load(std::memory_order_relaxed)) g_allocations.fetch_add(1);
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }

namespace {

struct Busy : tl::Component {
    static constexpr const char* kTypeName = "Busy";
    float acc = 0.f;
    void FixedUpdate() { acc += 1.f; }
    void Update() { acc += static_cast<float>(tl::engine().clock().deltaTime()); }
    void LateUpdate() { transform().setLocalPosition({acc, 0.f, 0.f}); }
    tl::Sequence tick() {
        for (;;) co_await tl::nextFrame();
    }
    tl::Sequence slow() { co_await tl::seconds(1000.0); }
};

class FrameAllocation : public testing_support::EngineTest {};

TEST_F(FrameAllocation, SteadyFramesAllocateNothing) {
    for (int i = 0; i < 200; ++i) {
        auto* b = object("B").addComponent<Busy>();
        b->startSequence(b->tick());
        b->startSequence(b->slow());
        tl::tweenLocalRotate(*b, b->transform(), {0.f, 90.f, 0.f}, 100.0);
    }
    engine.input().setAxis("Vertical", 0.5f);
    frames(5);  // starts, first samples
    g_allocations = 0;
    g_counting = true;
    frames(120);
    g_counting = false;
    EXPECT_EQ(g_allocations.load(), 0);
}

}  // namespace
