#pragma once
// A tool pick-up marker: the worker stepping in stops there and the tool's pick-up button
// (the axe's or the hammer's) appears. It acts once.
#include "platform/scene/component.h"

namespace tl {
class Collider;
class GameObject;
}  // namespace tl

namespace game {

class PickRodBtn : public tl::Component {
public:
    static constexpr const char* kTypeName = "PickRodBtn";
    static void describe(tl::ComponentType& type);

    tl::GameObject* AxeBtn = nullptr;

    void OnTriggerEntered(tl::Collider& other);
};

}  // namespace game
