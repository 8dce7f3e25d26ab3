/*
 * Removal searches from the back, and notification runs over a copy of the list.
 */
#include "services/RewardedVideoCompletedEvent.h"

#include <algorithm>

namespace game {

void RewardedVideoCompletedEvent::unsubscribe(CompleteRewarded callback) {
    auto it = std::find(entries_.rbegin(), entries_.rend(), callback);
    // A reverse iterator's base() lies one past its element, hence std::next.
    if (it != entries_.rend()) entries_.erase(std::next(it).base());
}

void RewardedVideoCompletedEvent::notify() const {
    const std::vector<CompleteRewarded> entries = entries_;
    for (const CompleteRewarded& callback : entries) callback();
}

}  // namespace game
