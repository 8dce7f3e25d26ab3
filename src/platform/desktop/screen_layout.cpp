/*
 * Fits the fixed reference picture into a framebuffer of another shape, centred and scaled evenly.
 */
#include "platform/desktop/screen_layout.h"

#include <algorithm>
#include <cmath>

namespace tl {

ScreenLayout ScreenLayout::fit(int framebufferWidth, int framebufferHeight) {
    ScreenLayout layout;
    layout.framebufferWidth = std::max(framebufferWidth, 1);
    layout.framebufferHeight = std::max(framebufferHeight, 1);
    float w = static_cast<float>(layout.framebufferWidth);
    float h = static_cast<float>(layout.framebufferHeight);
    // The tighter side decides: at twice the reference width and the same height, scale is 1 and
    // half a reference width stays free on each side.
    layout.scale = std::min(w / kReferenceWidth, h / kReferenceHeight);
    layout.offset = {std::floor((w - kReferenceWidth * layout.scale) * 0.5f),
                     std::floor((h - kReferenceHeight * layout.scale) * 0.5f)};
    return layout;
}

PixelRect ScreenLayout::glViewport() const {
    PixelRect r;
    r.width = std::max(1, static_cast<int>(std::lround(kReferenceWidth * scale)));
    r.height = std::max(1, static_cast<int>(std::lround(kReferenceHeight * scale)));
    r.x = static_cast<int>(offset.x);
    // OpenGL measures y from the bottom: 1000 rows with offset 100 and height 799 give 101.
    r.y = framebufferHeight - static_cast<int>(offset.y) - r.height;
    return r;
}

}  // namespace tl
