/*
 * Resumes coroutines and owns their frames from start() until they end or are stopped. Each
 * co_await records a wait in the promise, and resumeDue() compares it with the clock. A finished
 * or stopped entry loses its handle but keeps its place until no sequence is being resumed, so
 * indices held further up the call stack stay valid while sequences start and stop others.
 */
#include "platform/sequence/scheduler.h"

#include <algorithm>

#include <cassert>

#include "platform/time/clock.h"

namespace tl {

namespace {
// Scaled time is a sum of frame times, so a 1 s wait at 1/60 s frames may reach 0.99999...
constexpr double kWaitTolerance = 1e-9;
}  // namespace

std::suspend_always Sequence::promise_type::await_transform(NextFrameWait) {
    assert(clock && "a sequence runs only once started");
    wait = {SequenceWait::Kind::NextFrame, clock->frame(), clock->time(), 0.0};
    return {};
}

std::suspend_always Sequence::promise_type::await_transform(SecondsWait w) {
    assert(clock && "a sequence runs only once started");
    wait = {SequenceWait::Kind::Seconds, clock->frame(), clock->time(), w.seconds};
    return {};
}

SequenceScheduler::~SequenceScheduler() {
    for (Entry& e : entries_)
        if (e.handle) e.handle.destroy();
}

SequenceId SequenceScheduler::start(Sequence sequence, SequenceOwner* owner) {
    Sequence::Handle h = sequence.release();
    // Ids begin at 1, so 0 can stand for an empty sequence.
    if (!h) return 0;
    h.promise().clock = &clock_;
    SequenceId id = nextId_++;
    // Counted before the first resume, so that stopOwnedBy called from within the sequence does
    // not take its early exit.
    if (owner) ++owner->liveSequences_;
    entries_.push_back({h, owner, id});
    std::size_t index = entries_.size() - 1;
    ++depth_;
    entries_[index].running = true;
    h.resume();
    // The vector may have grown while the sequence ran.
    entries_[index].running = false;
    --depth_;
    if (h.done() || entries_[index].cancelled) finish(index);
    if (depth_ == 0) compact();
    return id;
}

void SequenceScheduler::stop(SequenceId id) {
    for (std::size_t i = 0; i < entries_.size(); ++i)
        if (entries_[i].id == id && entries_[i].handle) cancel(i);
}

void SequenceScheduler::stopOwnedBy(const SequenceOwner* owner) {
    // Deactivating an object stops its components' sequences: most have none.
    if (owner && owner->liveSequences_ == 0) return;
    for (std::size_t i = 0; i < entries_.size(); ++i)
        if (entries_[i].owner == owner && entries_[i].handle) cancel(i);
}

void SequenceScheduler::cancel(std::size_t index) {
    Entry& e = entries_[index];
    e.cancelled = true;
    // A running sequence is finished once it suspends, and its owner may be gone by then.
    releaseOwner(e);
    // A coroutine may be destroyed only while suspended, so a running one is left to the start()
    // or resumeDue() call that resumed it.
    if (!e.running) finish(index);
}

void SequenceScheduler::releaseOwner(Entry& e) {
    if (!e.owner) return;
    --e.owner->liveSequences_;
    // Cleared so that cancel followed by finish lowers the count once.
    e.owner = nullptr;
}

bool SequenceScheduler::due(const SequenceWait& wait) const {
    // Tested before the kind, so seconds(0) cannot resume in the frame it began, although its
    // elapsed time of 0 already meets a duration of 0.
    if (clock_.frame() <= wait.frame) return false;
    switch (wait.kind) {
        case SequenceWait::Kind::None:
        case SequenceWait::Kind::NextFrame:
            return true;
        case SequenceWait::Kind::Seconds:
            return clock_.time() - wait.since >= wait.duration - kWaitTolerance;
    }
    return true;
}

void SequenceScheduler::resumeDue() {
    ++depth_;
    // Entries added during the pass lie beyond this count and are left for a later one.
    const std::size_t count = entries_.size();
    for (std::size_t i = 0; i < count; ++i) {
        if (!entries_[i].handle || entries_[i].cancelled) continue;
        if (!due(entries_[i].handle.promise().wait)) continue;
        entries_[i].running = true;
        Sequence::Handle h = entries_[i].handle;
        h.resume();
        entries_[i].running = false;
        if (h.done() || entries_[i].cancelled) finish(i);
    }
    --depth_;
    if (depth_ == 0) compact();
}

void SequenceScheduler::finish(std::size_t index) {
    Entry& e = entries_[index];
    releaseOwner(e);
    // The handle leaves the entry before destroy, because destructors in the coroutine frame may
    // start sequences and move the vector, leaving e dangling.
    Sequence::Handle h = std::exchange(e.handle, {});
    dirty_ = true;
    if (h) h.destroy();
}

void SequenceScheduler::compact() {
    if (!dirty_) return;
    entries_.erase(
        std::remove_if(entries_.begin(), entries_.end(), [](const Entry& e) { return !e.handle; }),
        entries_.end());
    dirty_ = false;
}

std::size_t SequenceScheduler::liveCount() const {
    return static_cast<std::size_t>(std::count_if(
        entries_.begin(), entries_.end(), [](const Entry& e) { return e.handle != nullptr; }));
}

}  // namespace tl
