#pragma once
// A hammer spot: the worker stepping in is held there and the strike button appears. It acts
// once.
#include "platform/scene/component.h"

namespace tl {
class Collider;
class GameObject;
}  // namespace tl

namespace game {

class HammerBtn : public tl::Component {
public:
    static constexpr const char* kTypeName = "HammerBtn";
    static void describe(tl::ComponentType& type);

    tl::GameObject* HammerButton = nullptr;

    void Awake();
    void OnTriggerEntered(tl::Collider& other);
};

}  // namespace game
