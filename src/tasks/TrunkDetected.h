#pragma once
// The trailer's loading volume: each "trunk" the grapple brings becomes the trailer's, the
// grapple opens, and the trunk counted n-th shows the n-th stacked trunk; the fourth ends the
// loading and hands the player over to the loader.
#include "platform/scene/component.h"

namespace tl {
class Collider;
class GameObject;
}  // namespace tl

namespace game {

class TrunkDetected : public tl::Component {
public:
    static constexpr const char* kTypeName = "TrunkDetected";
    static void describe(tl::ComponentType& type);

    tl::GameObject* Trailer = nullptr;
    tl::GameObject* Loader = nullptr;  // driving component and rigid body
    tl::GameObject* PivraCamera = nullptr;
    tl::GameObject* PivraExcava = nullptr;
    tl::GameObject* BullDozer = nullptr;  // driving component
    tl::GameObject* HandAnnim = nullptr;  // animator with bools "Open" and "Close"
    tl::GameObject* g1 = nullptr;
    tl::GameObject* g2 = nullptr;
    tl::GameObject* g3 = nullptr;
    tl::GameObject* g4 = nullptr;
    tl::GameObject* ExcavatorControls = nullptr;
    tl::GameObject* Minimap = nullptr;  // carries the minimap
    tl::GameObject* DropPoint = nullptr;

    void OnTriggerEntered(tl::Collider& other);

private:
    void endLoading();
};

}  // namespace game
