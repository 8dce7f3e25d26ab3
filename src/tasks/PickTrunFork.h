#pragma once
// A machine's pick-up volume: carries a trunk (while the machine is free), wooden blocks
// (always) or a side wall (while free) by making them its own and gliding them into place.
#include "platform/math/space.h"
#include "platform/scene/component.h"

namespace tl {
class Collider;
class GameObject;
}  // namespace tl

namespace game {

class PickTrunFork : public tl::Component {
public:
    static constexpr const char* kTypeName = "PickTrunFork";
    static void describe(tl::ComponentType& type);

    // Shared by every pick-up volume and the house-building pieces: true while the machine
    // carries a trunk or a structure piece.
    static bool isFree;

    tl::GameObject* Arrow = nullptr;
    tl::GameObject* WoodCutterPlace = nullptr;
    tl::GameObject* FinalPlace = nullptr;

    void Awake();
    void OnTriggerEntered(tl::Collider& other);
    void OnTriggerLeft(tl::Collider& other);

private:
    void carry(tl::GameObject& load, tl::Vec3 position, tl::Vec3 rotation);
};

}  // namespace game
