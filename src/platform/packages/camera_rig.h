#pragma once
// Camera rig: a prepared camera object that level code only switches on and off (a Camera on
// the same object or below it takes the view while it runs). With a target it follows it
// from `offset` (in the target's turned frame) and looks at the target's position plus
// `lookOffset`; without one it stays where it was placed.
#include "platform/math/space.h"
#include "platform/scene/component.h"

namespace tl {

class CameraRig : public Component {
public:
    static constexpr const char* kTypeName = "CameraRig";
    static void describe(ComponentType& type);

    Transform* target = nullptr;
    Vec3 offset{0.f, 3.f, -6.f};
    bool lookAtTarget = true;
    Vec3 lookOffset{0.f, 1.f, 0.f};
    float smoothTime = 0.f;  // seconds to close most of a gap; 0 follows exactly

    void OnEnable();
    void LateUpdate();

private:
    bool snap_ = true;
};

}  // namespace tl
