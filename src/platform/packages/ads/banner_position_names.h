/*
 * Pairs each banner position with its text name by specialising EnumNames for the scene field
 * code.
 */
#pragma once
// The names scene files use for banner positions.
#include "platform/packages/ads/banner_position.h"
#include "platform/scene/field_codec.h"

namespace tl {

template <>
struct EnumNames<BannerPosition> {
    static constexpr const char* typeName = "BannerPosition";
    // Each name is tied to its enumerator explicitly, so the order here does not affect the
    // pairing; a new position needs its own entry.
    static constexpr EnumName<BannerPosition> names[] = {
        {BannerPosition::TopLeft, "TopLeft"},
        {BannerPosition::TopCenter, "TopCenter"},
        {BannerPosition::TopRight, "TopRight"},
        {BannerPosition::Centered, "Centered"},
        {BannerPosition::CenterLeft, "CenterLeft"},
        {BannerPosition::CenterRight, "CenterRight"},
        {BannerPosition::BottomLeft, "BottomLeft"},
        {BannerPosition::BottomCenter, "BottomCenter"},
        {BannerPosition::BottomRight, "BottomRight"},
    };
};

}  // namespace tl
