#pragma once
// Free turning of an excavator's upper body (this object, about its up axis) and its main
// arm (about the arm's forward axis) at set speeds while their controls are deflected at
// all; no limits.
#include "platform/scene/component.h"

namespace tl {
class GameObject;
}

namespace game {

class TreeExcavatorController : public tl::Component {
public:
    static constexpr const char* kTypeName = "TreeExcavatorController";
    static void describe(tl::ComponentType& type);

    tl::GameObject* MainArm = nullptr;
    float BodyRotateSpeed = 0.f;  // degrees per second
    float ArmRotateSpeed = 0.f;   // degrees per second
    // The arm's local z angle (0..360) after its last move on a negative "MoveMainArm".
    float Angle = 0.f;

    void Update();
};

}  // namespace game
