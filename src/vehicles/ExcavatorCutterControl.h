#pragma once
// The tree-cutter excavator's arm: body, boom and fore-arm under controls named in the
// scene, one step per physics step while fully pressed, each within its limits. The boom
// stops at its limits without driving the fore-arm.
#include <cstdint>
#include <string>

#include "platform/math/space.h"
#include "platform/scene/component.h"

namespace tl {
class Transform;
}

namespace game {

class ExcavatorCutterControl : public tl::Component {
public:
    static constexpr const char* kTypeName = "ExcavatorCutterControl";
    static void describe(tl::ComponentType& type);

    tl::Transform* body = nullptr;  // turns about local y
    tl::Transform* lBow = nullptr;  // boom; local z
    tl::Transform* arm = nullptr;   // fore-arm; local z
    float minBody = 0.f, maxBody = 0.f;
    float minLBow = 0.f, maxLBow = 0.f;
    float minArm = 0.f, maxArm = 0.f;
    tl::Vec3 bodyvalue{0.f};  // degrees per physics step
    tl::Vec3 value{0.f};      // boom and fore-arm
    std::int32_t StateBody = 0, StateLBow = 0, StateArm = 0;
    std::string bodyRot = "ExcvatorBody";
    std::string arm1 = "ExcvatorArm";
    std::string arm2 = "ExcvatorForeArm";

    void FixedUpdate();
};

}  // namespace game
