#pragma once
// Counts every operator new of the test program while `g_counting` is set (the replacement
// operators are in tests/platform/scene/frame_allocation_test.cpp).
#include <atomic>

namespace testing_support {

extern std::atomic<long> g_allocations;
extern std::atomic<bool> g_counting;

template <class F>
long allocationsDuring(F&& run) {
    g_allocations = 0;
    g_counting = true;
    run();
    g_counting = false;
    return g_allocations.load();
}

}  // namespace testing_support
