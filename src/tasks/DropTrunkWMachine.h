#pragma once
// The wood-cutting machine's intake: a "trunk" brought in on the fork is taken into the
// machine, the forklift is parked out of the scene and the machine's button and camera come on.
#include "platform/scene/component.h"

namespace tl {
class Collider;
class GameObject;
}  // namespace tl

namespace game {

class DropTrunkWMachine : public tl::Component {
public:
    static constexpr const char* kTypeName = "DropTrunkWMachine";
    static void describe(tl::ComponentType& type);

    tl::GameObject* WoodStartMachine = nullptr;  // the button, carrying WoodCuttingBtn
    tl::GameObject* SceneCamera = nullptr;
    tl::GameObject* PivraLifter = nullptr;
    tl::GameObject* ForkLifter = nullptr;  // rigid body and driving component

    void OnTriggerEntered(tl::Collider& other);
};

}  // namespace game
