#pragma once
// The tracked excavator's arm: body, boom, fore-arm and bucket turned one step per physics
// step while their controls are fully pressed, each within its limits; and the bucket's
// pick-up button.
#include <cstdint>

#include "platform/math/space.h"
#include "platform/scene/component.h"

namespace tl {
class GameObject;
class Transform;
}  // namespace tl

namespace game {

class ExcavatorControl : public tl::Component {
public:
    static constexpr const char* kTypeName = "ExcavatorControl";
    static void describe(tl::ComponentType& type);

    tl::Transform* body = nullptr;  // turns about local y
    tl::Transform* lBow = nullptr;  // boom; local z
    tl::Transform* arm = nullptr;   // fore-arm; local z
    tl::Transform* hand = nullptr;  // bucket; local z; carries a box collider
    float minBody = 0.f, maxBody = 0.f;
    float minLBow = 0.f, maxLBow = 0.f;
    float minArm = 0.f, maxArm = 0.f;
    float minHand = 0.f, maxHand = 0.f;
    tl::Vec3 bodyvalue{0.f};  // degrees per physics step
    tl::Vec3 value{0.f};      // boom and fore-arm; the bucket steps twice this
    std::int32_t StateBody = 0, StateLBow = 0, StateArm = 0, StateHand = 0;
    tl::Transform* projector = nullptr;  // optional ground marker following `pos`
    tl::Transform* pos = nullptr;
    tl::GameObject* handObj = nullptr;
    tl::Transform* objPosition = nullptr;
    tl::GameObject* pickObject = nullptr;

    void FixedUpdate();
    void PickObject();
};

}  // namespace game
