#pragma once
// The axe pick-up button: the axe glides into the worker's hand, the tree markers appear and
// the worker walks again.
#include "platform/scene/component.h"

namespace tl {
class GameObject;
}

namespace game {

class AxeBtnClick : public tl::Component {
public:
    static constexpr const char* kTypeName = "AxeBtnClick";
    static void describe(tl::ComponentType& type);

    tl::GameObject* HumanPlayer = nullptr;
    tl::GameObject* Axe = nullptr;
    tl::GameObject* ParentHand = nullptr;
    tl::GameObject* cubes = nullptr;

    void onClickAxeBtn();
};

}  // namespace game
