#pragma once
// The wood-cutting machine's button: runs the cutting for 3 seconds, then the wood gives way
// to blocks and the forklift comes back under the player's control.
#include "platform/scene/component.h"
#include "platform/sequence/sequence.h"

namespace tl {
class GameObject;
}

namespace game {

class WoodCuttingBtn : public tl::Component {
public:
    static constexpr const char* kTypeName = "WoodCuttingBtn";
    static void describe(tl::ComponentType& type);

    tl::GameObject* SceneCamera = nullptr;
    tl::GameObject* PivraLifter = nullptr;
    tl::GameObject* WoodCutter = nullptr;  // its animator, disabled while idle, plays the cut
    tl::GameObject* Wood = nullptr;
    tl::GameObject* WoodenBlocks = nullptr;
    tl::GameObject* ForkLifter = nullptr;

    void OnClickBtn();
    tl::Sequence StartAnimation();
};

}  // namespace game
