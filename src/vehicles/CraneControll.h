#pragma once
// The tower crane's operator controls: every frame, one slider slews the jib and the other
// runs the trolley along it, at full speed whichever way a slider leaves its neutral 0.5.
#include "platform/scene/component.h"

namespace tl {
class Slider;
class Transform;
}  // namespace tl

namespace game {

class CraneControll : public tl::Component {
public:
    static constexpr const char* kTypeName = "CraneControll";
    static void describe(tl::ComponentType& type);

    // The trolley's travel on its local z: it extends while at or below kExtendLimit and
    // retracts while at or above kRetractLimit; a frame's step may carry it past either.
    static constexpr float kRetractLimit = 3.f;
    static constexpr float kExtendLimit = 55.f;

    tl::Transform* rotateArm = nullptr;    // the jib; slews about its local y
    tl::Transform* extenderArm = nullptr;  // the trolley; runs along its local z
    float speedRote = 5.f;                 // degrees per second
    float speedMove = 5.f;                 // units per second
    tl::Slider* rotateSlider = nullptr;
    tl::Slider* extendSlider = nullptr;

    void Awake();
    void Update();
    // Both sliders back to neutral: the crane stops.
    void Reset();
};

}  // namespace game
