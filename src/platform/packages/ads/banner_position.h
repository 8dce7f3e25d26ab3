#pragma once
// The nine places the ad mediation SDK can put a banner, in its own order 0..8.

namespace tl {

enum class BannerPosition {
    TopLeft,
    TopCenter,
    TopRight,
    Centered,
    CenterLeft,
    CenterRight,
    BottomLeft,
    BottomCenter,
    BottomRight,
};

}  // namespace tl
