// Pair bookkeeping: when a pair starts and stops touching, and the reports that follow.
#include <gtest/gtest.h>

#include "platform/physics/collider.h"
#include "platform/physics/contact_tracker.h"

namespace {

using tl::ContactKind;

struct Step {
    float separation;  // NaN: the pair was not found this step
    int reports;       // how many reports the step gives
};

// Feeds one pair of a and b through the steps; every report names a and b, which outlive it.
std::vector<tl::ContactEvent> run(tl::Collider& a, tl::Collider& b, bool trigger,
                                  std::initializer_list<Step> steps) {
    tl::ContactTracker t;
    std::vector<tl::ContactEvent> all;
    for (const Step& s : steps) {
        t.beginStep();
        if (!std::isnan(s.separation)) {
            tl::FoundContact f;
            f.a = &b;  // either order will do
            f.b = &a;
            f.trigger = trigger;
            f.separation = s.separation;
            t.add(f);
        }
        t.endStep();
        int n = 0;
        t.dispatch([&](const tl::ContactEvent& e) {
            all.push_back(e);
            ++n;
        });
        EXPECT_EQ(n, s.reports) << "separation " << s.separation;
    }
    return all;
}

const float kGone = std::nanf("");

TEST(ContactTracker, TriggersEnterOnOverlapAndLeavePastTheKeepGap) {
    tl::BoxCollider a, b;
    auto events = run(
        a, b, true,
        {{0.005f, 0}, {-0.01f, 1}, {0.001f, 0}, {0.015f, 0}, {0.03f, 1}, {-0.2f, 1}, {kGone, 1}});
    ASSERT_EQ(events.size(), 4u);
    EXPECT_EQ(events[0].kind, ContactKind::TriggerEntered);
    EXPECT_EQ(events[1].kind, ContactKind::TriggerLeft);
    EXPECT_EQ(events[2].kind, ContactKind::TriggerEntered);
    EXPECT_EQ(events[3].kind, ContactKind::TriggerLeft);
    EXPECT_EQ(events[0].a, &a);  // the older collider first, whatever order it was found in
    EXPECT_EQ(events[0].b, &b);
}

TEST(ContactTracker, SolidsBeginWhenTheGapClosesAndOnlyOnce) {
    tl::BoxCollider a, b;
    auto events = run(a, b, false,
                      {{0.015f, 0}, {0.009f, 1}, {-0.002f, 0}, {0.018f, 0}, {kGone, 0}, {0.f, 1}});
    ASSERT_EQ(events.size(), 2u);
    for (const auto& e : events) EXPECT_EQ(e.kind, ContactKind::CollisionBegan);
}

TEST(ContactTracker, ARemovedColliderEndsItsPairsAndFlushingDeliversTheRest) {
    tl::BoxCollider a, b, c;
    tl::ContactTracker t;
    t.beginStep();
    t.add({&a, &b, true, -0.1f});
    t.add({&a, &c, true, -0.1f});
    t.endStep();
    t.dispatch([](const tl::ContactEvent&) {});
    EXPECT_EQ(t.pairCount(), 2u);
    t.remove(b);  // b left the simulation: its "left" waits for the next dispatch
    EXPECT_EQ(t.pairCount(), 1u);
    EXPECT_FALSE(t.touching(a, b));
    EXPECT_TRUE(t.touching(c, a));
    std::vector<const tl::Collider*> told;
    t.flushFor(a, [&](const tl::ContactEvent& e) { told.push_back(e.a == &a ? e.b : e.a); });
    // Both waiting reports named a: delivered now, b's first.
    EXPECT_EQ(told, (std::vector<const tl::Collider*>{&b, &c}));
    EXPECT_EQ(t.pairCount(), 0u);
    EXPECT_FALSE(t.hasQueued());
}

}  // namespace
