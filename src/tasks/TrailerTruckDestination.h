#pragma once
// The trailer truck's destination: the truck arriving ("Player" collider three levels below
// its root) is parked on the spot and the level passes to the crane, with the carried
// structure now on the container the crane lifts. It stays ready to act again.
#include "platform/scene/component.h"

namespace tl {
class Collider;
class GameObject;
}  // namespace tl

namespace game {

class TrailerTruckDestination : public tl::Component {
public:
    static constexpr const char* kTypeName = "TrailerTruckDestination";
    static void describe(tl::ComponentType& type);

    tl::GameObject* PivraCraneCam = nullptr;
    tl::GameObject* PivraTrailerCam = nullptr;
    tl::GameObject* CraneControls = nullptr;
    tl::GameObject* CarControls = nullptr;  // carries the driving bridge
    tl::GameObject* Container = nullptr;
    tl::GameObject* House = nullptr;
    tl::GameObject* DropGreenHouse = nullptr;

    void OnTriggerEntered(tl::Collider& other);
};

}  // namespace game
