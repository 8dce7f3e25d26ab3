#pragma once
// A position marker for level authors: a wire sphere drawn only by a debug view, never in
// play.
#include "platform/math/space.h"
#include "platform/scene/component.h"

namespace game {

class CreateGimozScript : public tl::Component {
public:
    static constexpr const char* kTypeName = "CreateGimozScript";
    static void describe(tl::ComponentType& type);

    float GizmosSize = 0.5f;  // radius of the marker sphere
    tl::Vec4 GizmosColor{1.f, 0.92156863f, 0.015686275f, 1.f};
};

}  // namespace game
