/*
 * Holds pointers to the enabled controls without owning them, and sums their contributions afresh
 * on each axis query.
 */
#include "platform/packages/touch_control_registry.h"

#include <algorithm>

#include "platform/packages/touch_controls.h"

namespace tl {

void TouchControlRegistry::add(TouchControl& control) {
    if (std::find(running_.begin(), running_.end(), &control) == running_.end())
        running_.push_back(&control);
}

void TouchControlRegistry::remove(const TouchControl& control) {
    std::erase(running_, &control);
}

float TouchControlRegistry::axisValue(const std::string& axis) const {
    float sum = 0.f;
    for (const TouchControl* c : running_) sum += c->contribution(axis);
    // Clamped after the sum, so +1, +1 and -1 give 1, not 0.
    return std::clamp(sum, -1.f, 1.f);
}

}  // namespace tl
