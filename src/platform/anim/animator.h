#pragma once
// Animator: bool and trigger parameters read by a small state machine of clips.
//
// The parameters are what game code sets; states and clips are added by scene data.
#include <string>
#include <string_view>
#include <unordered_map>

#include "platform/scene/component.h"

namespace tl {

class Animator : public Component {
public:
    static constexpr const char* kTypeName = "Animator";
    static void describe(ComponentType& type);

    void setBool(std::string_view name, bool value) { bools_[std::string(name)] = value; }
    bool getBool(std::string_view name) const;
    void setTrigger(std::string_view name) { triggers_[std::string(name)] = true; }
    void resetTrigger(std::string_view name) { triggers_[std::string(name)] = false; }
    bool triggerSet(std::string_view name) const;
    // Consumes a set trigger: true once per setTrigger.
    bool consumeTrigger(std::string_view name);

private:
    std::unordered_map<std::string, bool> bools_;
    std::unordered_map<std::string, bool> triggers_;
};

}  // namespace tl
