#pragma once
// Time-scale hotkeys: the first of its keys that went down this frame sets the time scale.
#include <cstdint>

#include "platform/scene/component.h"

namespace game {

class KeyPressPaused : public tl::Component {
public:
    static constexpr const char* kTypeName = "KeyPressPaused";
    static void describe(tl::ComponentType& type);

    std::int32_t motionSlow0 = '7';
    std::int32_t motionSlow1 = '8';
    std::int32_t motionMedium = '9';
    std::int32_t motionFast = '0';

    void Update();
};

}  // namespace game
