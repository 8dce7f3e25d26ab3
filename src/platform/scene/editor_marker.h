#pragma once
// A mark for level authors that players never see: a component that also derives from
// EditorMarker is drawn by the desktop build, when started with --debug-view, as a wire
// sphere of markerRadius() in markerColor() around its object's world position, while the
// component is enabled on an active object. Nothing else reads it; the game runs the same.
#include "platform/math/space.h"

namespace tl {

class EditorMarker {
public:
    virtual ~EditorMarker() = default;
    virtual Vec4 markerColor() const = 0;  // red, green, blue, opacity in 0..1
    virtual float markerRadius() const = 0;
};

}  // namespace tl
