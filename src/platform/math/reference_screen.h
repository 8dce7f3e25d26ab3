#pragma once
// Placement on the reference screen that UI elements and screen points are given on.
#include "platform/math/space.h"

namespace tl {

// Where a UI element sits on the 1280x720 reference screen: top-left corner and size, in
// reference pixels, X right and Y down.
struct UiRect {
    float x = 0.f, y = 0.f, width = 0.f, height = 0.f;
    bool contains(Vec2 p) const {
        return p.x >= x && p.x <= x + width && p.y >= y && p.y <= y + height;
    }
    Vec2 center() const { return {x + width * 0.5f, y + height * 0.5f}; }
};

// The reference screen that UI rects and screen points are given on; front ends scale it.
inline constexpr float kReferenceWidth = 1280.f;
inline constexpr float kReferenceHeight = 720.f;
inline constexpr UiRect kReferenceScreen{0.f, 0.f, kReferenceWidth, kReferenceHeight};

}  // namespace tl
