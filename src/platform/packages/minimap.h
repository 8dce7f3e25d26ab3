#pragma once
// Minimap: shows where its target is. The map covers a square of the world around
// `mapCenter`, `worldSize` units across, drawn in this object's rect with world +X to the
// right and world +Z up; `marker`, a UI element, is kept centred over the target's spot.
#include "platform/math/space.h"
#include "platform/scene/component.h"

namespace tl {

class GameObject;

class Minimap : public Component {
public:
    static constexpr const char* kTypeName = "Minimap";
    static void describe(ComponentType& type);

    GameObject* target = nullptr;
    Vec3 mapCenter{0.f};
    float worldSize = 200.f;
    GameObject* marker = nullptr;

    // The target's spot across the map, 0..1 from the left and from the top, held to the
    // map's edge; the middle without a target.
    Vec2 targetOnMap() const;
    // The same on the reference screen, inside this object's rect (the whole screen without one).
    Vec2 targetOnScreen() const;

    void LateUpdate();
};

}  // namespace tl
