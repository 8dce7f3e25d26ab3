#pragma once
// A position marker for level authors: a wire sphere drawn only by the desktop debug view
// (--debug-view), never in play.
#include "platform/math/space.h"
#include "platform/scene/component.h"
#include "platform/scene/editor_marker.h"

namespace game {

class CreateGimozScript : public tl::Component, public tl::EditorMarker {
public:
    static constexpr const char* kTypeName = "CreateGimozScript";
    static void describe(tl::ComponentType& type);

    float GizmosSize = 0.5f;  // radius of the marker sphere
    tl::Vec4 GizmosColor{1.f, 0.92156863f, 0.015686275f, 1.f};

    tl::Vec4 markerColor() const override { return GizmosColor; }
    float markerRadius() const override { return GizmosSize; }
};

}  // namespace game
