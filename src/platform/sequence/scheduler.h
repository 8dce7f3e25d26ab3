#pragma once
// Runs every live timed sequence once a frame, after Update. Waits read the clock given here.
#include <cstdint>
#include <vector>

#include "platform/sequence/sequence.h"

namespace tl {

class Clock;
class SequenceScheduler;

// What owns sequences (a component): it counts its live ones, so stopping an owner's
// sequences is free when it has none. The scheduler keeps the count.
class SequenceOwner {
protected:
    SequenceOwner() = default;
    ~SequenceOwner() = default;

private:
    friend class SequenceScheduler;
    std::uint32_t liveSequences_ = 0;
};

class SequenceScheduler {
public:
    explicit SequenceScheduler(const Clock& clock) : clock_(clock) {}
    ~SequenceScheduler();

    // Runs the sequence at once up to its first wait, then keeps it until it ends.
    SequenceId start(Sequence sequence, SequenceOwner* owner);
    void stop(SequenceId id);
    void stopOwnedBy(const SequenceOwner* owner);
    // Resumes every sequence whose wait has ended. Sequences started meanwhile wait at
    // least until the next frame.
    void resumeDue();

    std::size_t liveCount() const;
    const Clock& clock() const { return clock_; }

private:
    struct Entry {
        Sequence::Handle handle;
        SequenceOwner* owner;
        SequenceId id;
        bool running = false;
        bool cancelled = false;
    };
    bool due(const SequenceWait& wait) const;
    void cancel(std::size_t index);
    void releaseOwner(Entry& e);
    void finish(std::size_t index);
    void compact();

    const Clock& clock_;
    std::vector<Entry> entries_;
    SequenceId nextId_ = 1;
    int depth_ = 0;  // > 0 while resuming; compaction waits until the outermost pass ends
    bool dirty_ = false;
};

}  // namespace tl
