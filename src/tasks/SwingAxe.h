#pragma once
// The swing button: the worker swings the axe until the tree's hit volume ends the swing.
#include "platform/scene/component.h"

namespace tl {
class GameObject;
}

namespace game {

class SwingAxe : public tl::Component {
public:
    static constexpr const char* kTypeName = "SwingAxe";
    static void describe(tl::ComponentType& type);

    tl::GameObject* HumanPlayer = nullptr;

    void OnAxeSwing();
};

}  // namespace game
