#pragma once
// The final place of the wooden blocks: the carried blocks arriving are laid down there and
// the level completes 2 seconds later.
#include "platform/scene/component.h"
#include "platform/sequence/sequence.h"

namespace tl {
class Collider;
class GameObject;
}  // namespace tl

namespace game {

class DetctionCube : public tl::Component {
public:
    static constexpr const char* kTypeName = "DetctionCube";
    static void describe(tl::ComponentType& type);

    tl::GameObject* point1 = nullptr;
    tl::GameObject* point2 = nullptr;
    tl::GameObject* PointWood1 = nullptr;
    tl::GameObject* PointWood2 = nullptr;

    void OnTriggerEntered(tl::Collider& other);
    tl::Sequence StartAnimation();
};

}  // namespace game
