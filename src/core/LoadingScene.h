#pragma once
// The loading screen: sets the time scale to 1 and loads "GamePlay" 3 seconds after
// its scene starts. It leaves the audio pause as it found it.
#include "platform/scene/component.h"
#include "platform/sequence/sequence.h"

namespace game {

class LoadingScene : public tl::Component {
public:
    static constexpr const char* kTypeName = "LoadingScene";
    void Start();
    tl::Sequence LoadGame();
};

}  // namespace game
