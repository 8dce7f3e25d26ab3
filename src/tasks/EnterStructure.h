#pragma once
// The floor's place on the site: the carried floor arriving is set down there, frees the
// machine's hand and switches on the rest of the site. It acts once.
#include "platform/scene/component.h"

namespace tl {
class Collider;
class GameObject;
}  // namespace tl

namespace game {

class EnterStructure : public tl::Component {
public:
    static constexpr const char* kTypeName = "EnterStructure";
    static void describe(tl::ComponentType& type);

    tl::GameObject* Duplicate = nullptr;
    tl::GameObject* w1 = nullptr;
    tl::GameObject* w2 = nullptr;
    tl::GameObject* w3 = nullptr;
    tl::GameObject* w4 = nullptr;
    tl::GameObject* a1 = nullptr;
    tl::GameObject* a2 = nullptr;
    tl::GameObject* a3 = nullptr;
    tl::GameObject* a4 = nullptr;

    void Awake();
    void OnTriggerEntered(tl::Collider& other);
};

}  // namespace game
