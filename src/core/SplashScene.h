#pragma once
// Loads "MainMenu" 5 seconds after its scene starts.
#include "platform/scene/component.h"
#include "platform/sequence/sequence.h"

namespace game {

class SplashScene : public tl::Component {
public:
    static constexpr const char* kTypeName = "SplashScene";
    void Start();
    tl::Sequence LoadMenu();
};

}  // namespace game
