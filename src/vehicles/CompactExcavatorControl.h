#pragma once
// The compact excavator's arm: boom, fore-arm and bucket, one step per physics step while
// their controls are fully pressed, each within its limits. It has no turning body.
#include <cstdint>

#include "platform/math/space.h"
#include "platform/scene/component.h"

namespace tl {
class Transform;
}

namespace game {

class CompactExcavatorControl : public tl::Component {
public:
    static constexpr const char* kTypeName = "CompactExcavatorControl";
    static void describe(tl::ComponentType& type);

    tl::Transform* lBow = nullptr;  // boom; local x
    tl::Transform* arm = nullptr;   // fore-arm; local x
    tl::Transform* hand = nullptr;  // bucket; local x, see FixedUpdate
    float minLBow = 0.f, maxLBow = 0.f;
    float minArm = 0.f, maxArm = 0.f;
    float minHand = 0.f, maxHand = 0.f;
    tl::Vec3 value{0.f};  // degrees per physics step; the bucket steps twice this
    // StateBody samples "ExcvatorBody" and moves nothing.
    std::int32_t StateBody = 0, StateLBow = 0, StateArm = 0, StateHand = 0;

    void FixedUpdate();
};

}  // namespace game
