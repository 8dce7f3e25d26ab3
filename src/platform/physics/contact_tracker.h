#pragma once
// Which pairs of colliders touch, step by step, and the reports that follow from the changes:
// "entered" and "left" for pairs with a trigger, "collision began" for solid pairs.
//
// A pair starts once it overlaps (triggers) or its gap closes to kSolidBegin (solids), and
// stays until its gap opens past kKeep, so a body resting on the ground is not reported again
// and again. A collider that leaves the simulation ends its pairs at once; their "left"
// reports wait for the next dispatch, or go out when the collider is destroyed if that comes
// first. Nothing here allocates once its vectors have grown to the scene's size.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "platform/math/space.h"

namespace tl {

class Collider;

enum class ContactKind : std::uint8_t { TriggerEntered, TriggerLeft, CollisionBegan };

struct ContactEvent {
    ContactKind kind = ContactKind::TriggerEntered;
    Collider* a = nullptr;  // the lower id of the two
    Collider* b = nullptr;
    Vec3 point{0.f};
    Vec3 normal{0.f};            // from b towards a
    Vec3 relativeVelocity{0.f};  // b's velocity minus a's
};

// One touching pair as the narrow phase found it, in either order.
struct FoundContact {
    Collider* a = nullptr;
    Collider* b = nullptr;
    bool trigger = false;
    float separation = 0.f;  // negative when overlapping
    Vec3 point{0.f};
    Vec3 normal{0.f};            // from b towards a
    Vec3 relativeVelocity{0.f};  // b's velocity minus a's
};

class ContactTracker {
public:
    static constexpr float kSolidBegin = 0.01f;
    static constexpr float kKeep = 0.02f;

    void beginStep() { found_.clear(); }
    // Contacts with a gap above kKeep are ignored.
    void add(const FoundContact& contact);
    // Compares the step's pairs with the last step's and queues the reports: "left" first,
    // then "entered" and "collision began", each in pair order.
    void endStep();

    // Ends every pair of `c` now (it left the simulation). Pairs that report nothing when
    // they end (solid ones) are dropped in one pass at the next look at the pairs, so removing
    // many colliders costs no scan of every pair for each.
    void remove(const Collider& c);
    bool touching(const Collider& a, const Collider& b) const;
    std::size_t pairCount() const {
        purge();
        return current_.size();
    }
    bool hasQueued() const { return !queue_.empty(); }

    // Hands every queued report to `deliver`, oldest first. Reports queued meanwhile wait for
    // the next dispatch.
    template <class Deliver>
    void dispatch(Deliver&& deliver);
    // `dying` is going away: its pairs end, and every report that names it and is still
    // waiting is delivered now. After this nothing here refers to it.
    template <class Deliver>
    void flushFor(const Collider& dying, Deliver&& deliver);
    // Forgets `c` without delivering anything (the engine is being torn down).
    void forget(const Collider& c);

    // False once a collider of the report being delivered has been flushed: the rest of that
    // report must not be delivered.
    bool deliveringValid() const { return deliveringValid_; }

private:
    struct Found {
        std::uint64_t key;
        Collider* a;
        Collider* b;
        bool trigger;
        bool begins;
        float separation;
        Vec3 point, normal, relativeVelocity;
    };
    struct Pair {
        std::uint64_t key;
        Collider* a;
        Collider* b;
        bool trigger;
    };
    static bool involves(const ContactEvent& e, const Collider& c) {
        return e.a == &c || e.b == &c;
    }
    void mergeFound();
    // Drops the pairs of the colliders removed since the last purge.
    void purge() const;
    template <class Deliver>
    void deliverOne(const ContactEvent& e, Deliver& deliver);

    std::vector<Found> found_;
    // Sorted by key; mutable for purge, which leaves the set of pairs as it is seen.
    mutable std::vector<Pair> current_;
    std::vector<Pair> next_;
    mutable std::vector<std::uint32_t> dropped_;  // ids of removed colliders, not yet purged
    std::vector<ContactEvent> queue_, dispatching_, entering_;
    std::size_t dispatchNext_ = 0;
    const Collider* deliveringA_ = nullptr;
    const Collider* deliveringB_ = nullptr;
    bool deliveringValid_ = true;
};

template <class Deliver>
void ContactTracker::deliverOne(const ContactEvent& e, Deliver& deliver) {
    // Saved and restored: a delivery may flush a collider, which delivers reports of its own.
    const Collider* savedA = deliveringA_;
    const Collider* savedB = deliveringB_;
    bool savedValid = deliveringValid_;
    deliveringA_ = e.a;
    deliveringB_ = e.b;
    deliveringValid_ = true;
    deliver(e);
    deliveringA_ = savedA;
    deliveringB_ = savedB;
    deliveringValid_ = savedValid;
}

template <class Deliver>
void ContactTracker::dispatch(Deliver&& deliver) {
    dispatching_.swap(queue_);
    for (dispatchNext_ = 0; dispatchNext_ < dispatching_.size();) {
        ContactEvent e = dispatching_[dispatchNext_++];
        if (e.a) deliverOne(e, deliver);  // a null one was flushed while waiting
    }
    dispatching_.clear();
    dispatchNext_ = 0;
}

template <class Deliver>
void ContactTracker::flushFor(const Collider& dying, Deliver&& deliver) {
    remove(dying);
    if (deliveringA_ == &dying || deliveringB_ == &dying) deliveringValid_ = false;
    // Indexed: a handler may queue more reports meanwhile.
    for (std::size_t i = dispatchNext_; i < dispatching_.size(); ++i) {
        if (!dispatching_[i].a || !involves(dispatching_[i], dying)) continue;
        ContactEvent e = dispatching_[i];
        dispatching_[i].a = dispatching_[i].b = nullptr;
        deliverOne(e, deliver);
    }
    for (std::size_t i = 0; i < queue_.size(); ++i) {
        if (!queue_[i].a || !involves(queue_[i], dying)) continue;
        ContactEvent e = queue_[i];
        queue_[i].a = queue_[i].b = nullptr;
        deliverOne(e, deliver);
    }
    forget(dying);
}

}  // namespace tl
