#pragma once
// Path follower: once enabled, walks its object through `points` (world positions) in order
// at `speed` units per second, turning it about the vertical axis to face the way it goes.
// At the last point it stops, or starts over from the first with `loop`.
#include <vector>

#include "platform/math/space.h"
#include "platform/scene/component.h"

namespace tl {

class PathFollower : public Component {
public:
    static constexpr const char* kTypeName = "PathFollower";
    static void describe(ComponentType& type);

    std::vector<Vec3> points;
    float speed = 2.f;
    bool loop = false;
    bool faceForward = true;

    // The point it is walking to; points.size() once it has arrived at the last.
    int nextPoint() const { return next_; }
    bool finished() const { return !points.empty() && next_ >= static_cast<int>(points.size()); }
    // Heads for the first point again.
    void restart() { next_ = 0; }

    void Update();

private:
    int next_ = 0;
};

}  // namespace tl
