#pragma once
// Turns its object a fixed step every frame about some of its own axes (a wheel, a fan, a
// saw blade). The step ignores the time scale, so the part turns on during a pause.
#include "platform/scene/component.h"

namespace game {

class WheelMover : public tl::Component {
public:
    static constexpr const char* kTypeName = "WheelMover";
    static void describe(tl::ComponentType& type);

    float turnSpeed = 10.f;  // degrees per frame
    bool X = false;
    bool Y = false;
    bool Z = false;
    float direction = 1.f;

    void Update();
};

}  // namespace game
