#pragma once
// The reward-completed event: subscribers of type CompleteRewarded, called in the order they
// subscribed.
#include <vector>

#include "services/CompleteRewarded.h"

namespace game {

class RewardedVideoCompletedEvent {
public:
    // Appends one entry.
    void subscribe(CompleteRewarded callback) { entries_.push_back(callback); }
    // Removes one entry equal to `callback` (the one added last); nothing when there is none.
    void unsubscribe(CompleteRewarded callback);
    // Calls every entry in order. Entries added or removed by a subscriber while this runs
    // take effect from the next notify.
    void notify() const;
    std::size_t subscriberCount() const { return entries_.size(); }
    void clear() { entries_.clear(); }

private:
    std::vector<CompleteRewarded> entries_;
};

}  // namespace game
