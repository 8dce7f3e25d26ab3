#pragma once
// The fork's pick-up volume: carries a trunk (while the machine is free), wooden blocks
// (always) or a side wall (while free) by making them the fork's and gliding them into place.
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

    // Shared by every fork and by the house-building task: true while the machine carries a
    // trunk or a structure piece. Set by a trunk pick-up and the house-building pick-ups;
    // cleared by the house-building placing volumes and when a level's forks are built.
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
