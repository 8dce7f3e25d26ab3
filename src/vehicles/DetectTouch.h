#pragma once
// The tap detector the survey walker follows: taps on layer 9 mark its destinations.
#include "vehicles/TapDetector.h"

namespace game {

class DetectTouch : public TapDetector {
public:
    static constexpr const char* kTypeName = "DetectTouch";
    static void describe(tl::ComponentType& type);

    // The detector created last; empty once it is destroyed.
    static DetectTouch* instance_DetectTouch;

    void Awake();
    void OnDestroy();
};

}  // namespace game
