/*
 * Converts the target's world position to a fraction of the map, then to a point in this object's
 * rect, and centres the marker there. Height is ignored.
 */
#include "platform/packages/minimap.h"

#include <algorithm>
#include <cmath>

#include "platform/scene/game_object.h"
#include "platform/scene/type_builder.h"

namespace tl {

void Minimap::describe(ComponentType& type) {
    TypeBuilder<Minimap>(type)
        .field("target", &Minimap::target)
        .field("mapCenter", &Minimap::mapCenter)
        .field("worldSize", &Minimap::worldSize)
        .field("marker", &Minimap::marker);
}

Vec2 Minimap::targetOnMap() const {
    if (!target || !(worldSize > 0.f) || !std::isfinite(worldSize)) return {0.5f, 0.5f};
    Vec3 d = target->transform().position() - mapCenter;
    // Z is subtracted because the result counts down from the top: 50 units along +X and +Z on a
    // 200-unit map gives (0.75, 0.25).
    Vec2 spot(0.5f + d.x / worldSize, 0.5f - d.z / worldSize);
    // Checked before clamping, which would not reliably remove NaN.
    if (!std::isfinite(spot.x) || !std::isfinite(spot.y)) return {0.5f, 0.5f};
    return glm::clamp(spot, Vec2(0.f), Vec2(1.f));
}

Vec2 Minimap::targetOnScreen() const {
    UiRect area = gameObject().rect.value_or(kReferenceScreen);
    Vec2 spot = targetOnMap();
    return {area.x + spot.x * area.width, area.y + spot.y * area.height};
}

void Minimap::LateUpdate() {
    if (!marker || !marker->rect) return;
    Vec2 at = targetOnScreen();
    marker->rect->x = at.x - marker->rect->width * 0.5f;
    marker->rect->y = at.y - marker->rect->height * 0.5f;
}

}  // namespace tl
