#pragma once
// The rods: a free machine hand touching them carries them, and their place is shown.
#include "platform/scene/component.h"

namespace tl {
class Collider;
class GameObject;
}  // namespace tl

namespace game {

class PickROds : public tl::Component {
public:
    static constexpr const char* kTypeName = "PickROds";
    static void describe(tl::ComponentType& type);

    tl::GameObject* ShowDropPoint = nullptr;
    tl::GameObject* arrow = nullptr;

    void OnTriggerEntered(tl::Collider& other);
};

}  // namespace game
