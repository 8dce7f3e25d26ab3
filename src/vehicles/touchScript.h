#pragma once
// The twin of DetectTouch: the same taps move its marker and its debug text; nothing follows
// its destinations.
#include "vehicles/TapDetector.h"

namespace game {

class touchScript : public TapDetector {
public:
    static constexpr const char* kTypeName = "touchScript";
    static void describe(tl::ComponentType& type);

    // The detector created last; empty once it is destroyed.
    static touchScript* instance_touchScript;

    void Awake();
    void OnDestroy();
};

}  // namespace game
