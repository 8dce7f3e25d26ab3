// Timed sequences and delayed calls.
#include <gtest/gtest.h>

#include "platform/sequence/scheduler.h"
#include "platform/time/clock.h"
#include "support/engine_fixture.h"

namespace {

// Each sequence here logs the frame in which it got control back, so a test can check both how
// often it was resumed and when.
struct Waiter : tl::Component {
    static constexpr const char* kTypeName = "Waiter";
    std::vector<std::uint64_t> resumedAt;  // frame numbers

    tl::Sequence waitSeconds(double s) {
        co_await tl::seconds(s);
        resumedAt.push_back(tl::engine().clock().frame());
    }
    tl::Sequence everyFrame(int n) {
        for (int i = 0; i < n; ++i) {
            co_await tl::nextFrame();
            resumedAt.push_back(tl::engine().clock().frame());
        }
    }
    tl::Sequence runsAtOnce() {
        // 999 marks the part before the first wait. It is not a frame number and must stay out of
        // frame arithmetic.
        resumedAt.push_back(999);
        co_await tl::nextFrame();
        resumedAt.push_back(tl::engine().clock().frame());
    }
};

class Sequences : public testing_support::EngineTest {
protected:
    // The loop in WaitsResumeInTheRightFrame needs each call to give a Waiter whose resumedAt is
    // still empty.
    Waiter& waiter() { return *object("W").addComponent<Waiter>(); }
    std::uint64_t now() { return engine.clock().frame(); }
};

TEST_F(Sequences, WaitsResumeInTheRightFrame) {
    // framesLater is the wait in frames, rounded up and at least 1: 1.01 s is 60.6 frames of 1/60
    // s, so it resumes at 61.
    struct Case {
        double seconds;
        std::uint64_t framesLater;
    };
    // 0 s resumes next frame; 1 s at 1/60 s frames after exactly 60 frames.
    const Case cases[] = {{0.0, 1}, {1.0 / 60.0, 1}, {0.5, 30}, {1.0, 60}, {1.01, 61}};
    for (const Case& c : cases) {
        Waiter& w = waiter();
        std::uint64_t began = now();
        w.startSequence(w.waitSeconds(c.seconds));
        // Five frames more than needed, so that a late resume shows up as a wrong difference
        // instead of an empty list.
        frames(static_cast<int>(c.framesLater) + 5);
        ASSERT_EQ(w.resumedAt.size(), 1u) << c.seconds;
        EXPECT_EQ(w.resumedAt[0] - began, c.framesLater) << c.seconds;
    }
}

TEST_F(Sequences, StartRunsToTheFirstWaitAndNextFrameWaitsOneFrame) {
    Waiter& w = waiter();
    std::uint64_t began = now();
    w.startSequence(w.runsAtOnce());
    // No frame has run yet: the 999 was pushed inside startSequence itself.
    ASSERT_EQ(w.resumedAt.size(), 1u);
    frames(1);
    ASSERT_EQ(w.resumedAt.size(), 2u);
    EXPECT_EQ(w.resumedAt[1], began + 1);
}

TEST_F(Sequences, TimeScaleZeroHoldsSecondWaits) {
    Waiter& w = waiter();
    w.startSequence(w.waitSeconds(0.5));
    // The scale drops after the start, so a wait already under way must hold too. The 300 frames
    // are ten times what 0.5 s needs.
    engine.clock().setTimeScale(0.0);
    frames(300);
    EXPECT_TRUE(w.resumedAt.empty());
    engine.clock().setTimeScale(1.0);
    // Exactly the full wait of 30 frames: the held frames must not have counted towards it.
    frames(30);
    EXPECT_EQ(w.resumedAt.size(), 1u);
}

TEST_F(Sequences, DeactivationAndDestroyStopThemDisablingDoesNot) {
    Waiter& disabled = waiter();
    disabled.startSequence(disabled.everyFrame(3));
    // Disabled before the first frame, yet all three resumes must still arrive.
    disabled.setEnabled(false);
    frames(3);
    EXPECT_EQ(disabled.resumedAt.size(), 3u);

    Waiter& deactivated = waiter();
    deactivated.startSequence(deactivated.everyFrame(3));
    frames(1);
    // One of three resumes has happened by now, so the count has to stay at 1 from here on.
    deactivated.gameObject().setActive(false);
    frames(3);
    EXPECT_EQ(deactivated.resumedAt.size(), 1u);
    // Reactivating does not bring a stopped sequence back.
    deactivated.gameObject().setActive(true);
    frames(3);
    EXPECT_EQ(deactivated.resumedAt.size(), 1u);

    Waiter& destroyed = waiter();
    destroyed.startSequence(destroyed.everyFrame(5));
    // The component is not read after this. The scheduler's live count is checked instead, and it
    // also covers the two sequences above.
    engine.world().destroy(destroyed.gameObject());
    frames(3);
    EXPECT_EQ(engine.sequences().liveCount(), 0u);
}

TEST_F(Sequences, StartingOnAnInactiveObjectDoesNothing) {
    Waiter& w = waiter();
    w.gameObject().setActive(false);
    // An id of 0 means nothing was started. Not even the code before the first wait runs, so no
    // 999 is logged.
    EXPECT_EQ(w.startSequence(w.runsAtOnce()), 0u);
    EXPECT_TRUE(w.resumedAt.empty());
    EXPECT_EQ(engine.sequences().liveCount(), 0u);
}

// A sequence that deactivates its own object mid-run: it must be torn down safely once it
// suspends, and not resumed again.
struct SelfStopper : tl::Component {
    static constexpr const char* kTypeName = "SelfStopper";
    // Counts the stretches between waits: 1 after the start, 2 after the first frame. A 3 would
    // mean a resume after deactivation.
    int steps = 0;
    tl::Sequence run() {
        ++steps;
        co_await tl::nextFrame();
        ++steps;
        // The coroutine is still executing here and goes on to the next wait before it can be torn
        // down.
        gameObject().setActive(false);
        co_await tl::nextFrame();
        ++steps;
    }
};

TEST_F(Sequences, ASequenceMayStopItsOwnOwner) {
    auto* s = object().addComponent<SelfStopper>();
    s->startSequence(s->run());
    frames(5);
    EXPECT_EQ(s->steps, 2);
    EXPECT_EQ(engine.sequences().liveCount(), 0u);
}

TEST_F(Sequences, DeactivationStopsWhatIsLeftAfterOthersEndedOrWereStopped) {
    Waiter& w = waiter();
    w.startSequence(w.everyFrame(1));  // ends by itself
    tl::SequenceId stopped = w.startSequence(w.everyFrame(100));
    w.startSequence(w.everyFrame(100));
    frames(2);
    // Of three sequences one has ended and one is stopped here, which leaves the last for the
    // deactivation to find.
    w.stopSequence(stopped);
    EXPECT_EQ(engine.sequences().liveCount(), 1u);
    w.gameObject().setActive(false);
    EXPECT_EQ(engine.sequences().liveCount(), 0u);
    // An owner that stopped its own sequence mid-run still has its later ones stopped.
    auto* s = object().addComponent<SelfStopper>();
    s->startSequence(s->run());
    frames(3);
    // Needed before the second start, since starting on an inactive object does nothing.
    s->gameObject().setActive(true);
    s->startSequence(s->run());
    EXPECT_EQ(engine.sequences().liveCount(), 1u);
    s->gameObject().setActive(false);
    EXPECT_EQ(engine.sequences().liveCount(), 0u);
}

struct Invoker : tl::Component {
    static constexpr const char* kTypeName = "Invoker";
    int calls = 0;
    void Fire() { ++calls; }
};

TEST_F(Sequences, DelayedCallFiresOnceAfterScaledSeconds) {
    auto* c = object().addComponent<Invoker>();
    c->invoke(&Invoker::Fire, 1.0);
    // 59 frames of 1/60 s fall just short of the second; the 60th completes it.
    frames(59);
    EXPECT_EQ(c->calls, 0);
    frames(1);
    EXPECT_EQ(c->calls, 1);
    frames(120);
    EXPECT_EQ(c->calls, 1);
}

}  // namespace
