#pragma once
// The running touch controls of one engine: what they add up to on each axis.
#include <string>
#include <vector>

namespace tl {

class TouchControl;

class TouchControlRegistry {
public:
    void add(TouchControl& control);
    void remove(const TouchControl& control);
    // Every running control's contribution to `axis`, held to -1..1.
    float axisValue(const std::string& axis) const;

private:
    std::vector<TouchControl*> running_;
};

}  // namespace tl
