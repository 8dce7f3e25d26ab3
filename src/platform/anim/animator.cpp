#include "platform/anim/animator.h"

namespace tl {

void Animator::describe(ComponentType&) {}

bool Animator::getBool(std::string_view name) const {
    auto it = bools_.find(std::string(name));
    return it != bools_.end() && it->second;
}

bool Animator::triggerSet(std::string_view name) const {
    auto it = triggers_.find(std::string(name));
    return it != triggers_.end() && it->second;
}

bool Animator::consumeTrigger(std::string_view name) {
    auto it = triggers_.find(std::string(name));
    if (it == triggers_.end() || !it->second) return false;
    it->second = false;
    return true;
}

}  // namespace tl
