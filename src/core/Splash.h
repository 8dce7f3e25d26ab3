#pragma once
// Loads the ad test screen "SampleScene" 5 seconds after its scene starts.
#include "platform/scene/component.h"
#include "platform/sequence/sequence.h"

namespace game {

class Splash : public tl::Component {
public:
    static constexpr const char* kTypeName = "Splash";
    void Start();
    tl::Sequence LoadSample();
};

}  // namespace game
