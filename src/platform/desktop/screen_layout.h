#pragma once
// Fits the 1280x720 reference screen into a framebuffer, keeping its shape: the 3D view and
// the UI fill the largest 16:9 area in the middle, with bars at the sides or at the top and
// bottom. Pointer positions and what is drawn then agree on every window size.
#include "platform/math/reference_screen.h"
#include "platform/math/space.h"

namespace tl {

struct PixelRect {
    int x = 0, y = 0, width = 0, height = 0;
};

struct ScreenLayout {
    static constexpr float kReferenceWidth = ::tl::kReferenceWidth;
    static constexpr float kReferenceHeight = ::tl::kReferenceHeight;

    int framebufferWidth = 1280, framebufferHeight = 720;
    float scale = 1.f;  // framebuffer pixels per reference pixel
    Vec2 offset{0.f};   // top-left corner of the reference screen, framebuffer pixels

    static ScreenLayout fit(int framebufferWidth, int framebufferHeight);

    // Framebuffer pixels (origin top-left, Y down) to reference pixels and back.
    Vec2 toReference(Vec2 framebufferPoint) const { return (framebufferPoint - offset) / scale; }
    Vec2 toFramebuffer(Vec2 referencePoint) const { return referencePoint * scale + offset; }
    // The reference screen's area for glViewport (origin bottom-left).
    PixelRect glViewport() const;
};

}  // namespace tl
