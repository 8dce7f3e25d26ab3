#pragma once
// The unload button: plays the loader's tipping and, 2 seconds in, lets the four trunks of
// the load fall off under physics; the level completes 1.5 seconds after that.
#include "platform/scene/component.h"
#include "platform/sequence/sequence.h"

namespace tl {
class GameObject;
}

namespace game {

class OnClickLoaderTrailer : public tl::Component {
public:
    static constexpr const char* kTypeName = "OnClickLoaderTrailer";
    static void describe(tl::ComponentType& type);

    tl::GameObject* Loader = nullptr;  // its animator, disabled until pressed, tips the load
    // The trunks of the load: children of the loader's parts until released, each with a
    // kinematic rigid body and a disabled box collider.
    tl::GameObject* g1 = nullptr;
    tl::GameObject* g2 = nullptr;
    tl::GameObject* g3 = nullptr;
    tl::GameObject* g4 = nullptr;

    void OnClickBtn();
    tl::Sequence StartAnimation();
};

}  // namespace game
