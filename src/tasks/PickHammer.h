#pragma once
// The hammer pick-up button: the hammer glides into the worker's hand and the worker walks
// again.
#include "platform/scene/component.h"

namespace tl {
class GameObject;
}

namespace game {

class PickHammer : public tl::Component {
public:
    static constexpr const char* kTypeName = "PickHammer";
    static void describe(tl::ComponentType& type);

    tl::GameObject* HumanPlayer = nullptr;
    tl::GameObject* Hammer = nullptr;
    tl::GameObject* ParentHand = nullptr;

    void onClickAxeBtn();
};

}  // namespace game
