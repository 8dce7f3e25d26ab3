/*
 * Turns each step's contacts into reports by walking two lists sorted by pair key: the pairs still
 * touching from before and those just found. A step runs beginStep, then add per contact, then
 * endStep, which replaces the current pairs and queues the changes. Between steps, removals take
 * pairs out at once or leave an id for purge. The pair counts in each collider's state must follow
 * every such change, since remove and forget rely on them to skip the scan.
 */
#include "platform/physics/contact_tracker.h"

#include <algorithm>

#include "platform/physics/bullet_state.h"
#include "platform/physics/collider.h"

namespace tl {

namespace {

std::uint64_t pairKey(const Collider& a, const Collider& b) {
    // The lower id must come first, or one pair would get two keys. Ids 3 and 7 give 3 in the high
    // half and 7 in the low one, so keys sort by a, then b.
    return (static_cast<std::uint64_t>(a.id()) << 32) | b.id();
}

// Each collider counts its pairs, so one without any leaves at no cost.
void counted(Collider& c, bool trigger, int by) {
    physics_detail::ColliderState& s = c.physicsState();
    s.pairs = static_cast<std::uint32_t>(static_cast<int>(s.pairs) + by);
    if (trigger) s.triggerPairs = static_cast<std::uint32_t>(static_cast<int>(s.triggerPairs) + by);
}

}  // namespace

void ContactTracker::add(const FoundContact& c) {
    if (!c.a || !c.b || c.a == c.b || c.separation > kKeep) return;
    Found f;
    bool swap = c.b->id() < c.a->id();
    f.a = swap ? c.b : c.a;
    f.b = swap ? c.a : c.b;
    f.key = pairKey(*f.a, *f.b);
    f.trigger = c.trigger;
    // A solid gap of 0.015 passes the kKeep test but does not begin: it keeps a known pair alive
    // and cannot start one.
    f.begins = c.trigger ? c.separation < 0.f : c.separation <= kSolidBegin;
    f.separation = c.separation;
    f.point = c.point;
    // Normal and velocity run from one side to the other, so they flip with the swap; the point
    // does not.
    f.normal = swap ? -c.normal : c.normal;
    f.relativeVelocity = swap ? -c.relativeVelocity : c.relativeVelocity;
    found_.push_back(f);
}

void ContactTracker::mergeFound() {
    // One entry per pair, keeping the deepest point; "begins" holds if any point begins.
    auto before = [](const Found& x, const Found& y) {
        // Within a key the smallest separation sorts first, so the entry kept below is the
        // deepest.
        return x.key != y.key ? x.key < y.key : x.separation < y.separation;
    };
    // The narrow phase keeps its pairs in the order they were made, which is usually the
    // order of the keys already; a check costs a fraction of a sort.
    if (!std::is_sorted(found_.begin(), found_.end(), before))
        std::sort(found_.begin(), found_.end(), before);
    std::size_t out = 0;
    for (std::size_t i = 0; i < found_.size(); ++i) {
        if (out > 0 && found_[out - 1].key == found_[i].key) {
            found_[out - 1].begins = found_[out - 1].begins || found_[i].begins;
            continue;
        }
        found_[out++] = found_[i];
    }
    found_.resize(out);
}

void ContactTracker::purge() const {
    if (dropped_.empty()) return;
    std::sort(dropped_.begin(), dropped_.end());
    // Removed colliders are recognised by the ids inside the key, so their pointers are not
    // followed here.
    auto isDropped = [&](std::uint32_t id) {
        return std::binary_search(dropped_.begin(), dropped_.end(), id);
    };
    std::size_t out = 0;
    for (std::size_t i = 0; i < current_.size(); ++i) {
        const Pair& p = current_[i];
        bool aGone = isDropped(static_cast<std::uint32_t>(p.key >> 32));
        bool bGone = isDropped(static_cast<std::uint32_t>(p.key));
        if (!aGone && !bGone) {
            current_[out++] = p;
            continue;
        }
        // The side still here is still registered (every removal ends its pairs).
        if (!aGone) counted(*p.a, p.trigger, -1);
        if (!bGone) counted(*p.b, p.trigger, -1);
    }
    current_.resize(out);
    dropped_.clear();
}

void ContactTracker::endStep() {
    // Must come before the comparison: a removed collider's count is already 0, and ending its old
    // pairs below would take it under.
    purge();
    mergeFound();
    next_.clear();
    entering_.clear();
    std::size_t i = 0, j = 0;
    while (i < current_.size() || j < found_.size()) {
        // A key only in current_ has ended. With current keys 5, 8 and found keys 8, 9: 5 ends, 8
        // stays, 9 may begin.
        if (j == found_.size() || (i < current_.size() && current_[i].key < found_[j].key)) {
            const Pair& p = current_[i++];
            if (p.trigger) queue_.push_back({ContactKind::TriggerLeft, p.a, p.b});
            counted(*p.a, p.trigger, -1);
            counted(*p.b, p.trigger, -1);
            continue;
        }
        const Found& f = found_[j++];
        // A known pair stays whether or not the contact would begin one, which gives the
        // hysteresis between the two gaps.
        if (i < current_.size() && current_[i].key == f.key) {
            next_.push_back(current_[i++]);
            continue;
        }
        if (!f.begins) continue;
        next_.push_back({f.key, f.a, f.b, f.trigger});
        counted(*f.a, f.trigger, 1);
        counted(*f.b, f.trigger, 1);
        ContactEvent e;
        e.kind = f.trigger ? ContactKind::TriggerEntered : ContactKind::CollisionBegan;
        e.a = f.a;
        e.b = f.b;
        e.point = f.point;
        e.normal = f.normal;
        e.relativeVelocity = f.relativeVelocity;
        // Held back so that every "left" of this step is queued first.
        entering_.push_back(e);
    }
    current_.swap(next_);
    queue_.insert(queue_.end(), entering_.begin(), entering_.end());
}

void ContactTracker::remove(const Collider& c) {
    auto& s = const_cast<Collider&>(c).physicsState();
    if (s.pairs == 0) return;
    if (s.triggerPairs == 0) {
        // Nothing to report: dropped at the next purge.
        dropped_.push_back(c.id());
        // Zeroed now, so a second remove returns early; purge then lowers only the partners'
        // counts.
        s.pairs = 0;
        return;
    }
    // Pairs of colliders dropped earlier must go first, or the loop would lower a partner's count
    // that is already 0.
    purge();
    std::size_t out = 0;
    for (std::size_t i = 0; i < current_.size(); ++i) {
        const Pair& p = current_[i];
        if (p.a == &c || p.b == &c) {
            if (p.trigger) queue_.push_back({ContactKind::TriggerLeft, p.a, p.b});
            counted(*(p.a == &c ? p.b : p.a), p.trigger, -1);
            continue;
        }
        current_[out++] = p;
    }
    current_.resize(out);
    s.pairs = s.triggerPairs = 0;
}

bool ContactTracker::touching(const Collider& a, const Collider& b) const {
    if (&a == &b) return false;
    // Without this, a pair whose collider was just removed would still be found.
    purge();
    std::uint64_t key = a.id() < b.id() ? pairKey(a, b) : pairKey(b, a);
    auto it = std::lower_bound(current_.begin(), current_.end(), key,
                               [](const Pair& p, std::uint64_t k) { return p.key < k; });
    return it != current_.end() && it->key == key;
}

void ContactTracker::forget(const Collider& c) {
    auto& s = const_cast<Collider&>(c).physicsState();
    if (s.pairs > 0) {
        purge();
        std::size_t out = 0;
        for (std::size_t i = 0; i < current_.size(); ++i) {
            const Pair& p = current_[i];
            if (p.a == &c || p.b == &c) {
                counted(*(p.a == &c ? p.b : p.a), p.trigger, -1);
                continue;
            }
            current_[out++] = p;
        }
        current_.resize(out);
        s.pairs = s.triggerPairs = 0;
    }
    // Blanked, not erased, because dispatch may be walking this list by index; it skips entries
    // with a null a.
    for (std::size_t i = dispatchNext_; i < dispatching_.size(); ++i)
        if (involves(dispatching_[i], c)) dispatching_[i].a = dispatching_[i].b = nullptr;
    queue_.erase(std::remove_if(queue_.begin(), queue_.end(),
                                [&](const ContactEvent& e) { return !e.a || involves(e, c); }),
                 queue_.end());
}

}  // namespace tl
