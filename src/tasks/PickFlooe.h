#pragma once
// The floor: a machine hand touching it carries it, whatever the hand holds already, and its
// place is shown.
#include "platform/scene/component.h"

namespace tl {
class Collider;
class GameObject;
}  // namespace tl

namespace game {

class PickFlooe : public tl::Component {
public:
    static constexpr const char* kTypeName = "PickFlooe";
    static void describe(tl::ComponentType& type);

    tl::GameObject* ShowDropPoint = nullptr;
    tl::GameObject* Arrow = nullptr;

    void OnTriggerEntered(tl::Collider& other);
};

}  // namespace game
