/*
 * Walks the object through the points in order, spending a distance budget of speed times frame
 * time. next_ holds the index of the point being approached and carries over between frames;
 * without looping it stays past the end and the object rests.
 */
#include "platform/packages/path_follower.h"

#include <cmath>

#include "platform/engine_services.h"
#include "platform/scene/game_object.h"
#include "platform/scene/type_builder.h"
#include "platform/time/clock.h"

namespace tl {

void PathFollower::describe(ComponentType& type) {
    TypeBuilder<PathFollower>(type)
        .field("points", &PathFollower::points)
        .field("speed", &PathFollower::speed)
        .field("loop", &PathFollower::loop)
        .field("faceForward", &PathFollower::faceForward)
        .operation("restart", &PathFollower::restart);
}

void PathFollower::Update() {
    const int count = static_cast<int>(points.size());
    if (count == 0 || !(speed > 0.f) || !std::isfinite(speed)) return;
    // Also covers loop being switched on after the end, or points having shrunk.
    if (next_ >= count) {
        if (!loop) return;
        next_ = 0;
    }
    Transform& t = transform();
    float budget = speed * static_cast<float>(engine().clock().deltaTime());
    // A fast follower may pass several points in one frame; each point is visited once per
    // round, so a loop of points that all coincide ends the frame.
    for (int visited = 0; budget > 0.f && visited < count; ++visited) {
        Vec3 at = t.position();
        Vec3 to = points[static_cast<std::size_t>(next_)];
        Vec3 d = to - at;
        float dist = glm::length(d);
        // Turns about the vertical only; a nearly vertical or zero step keeps the old heading.
        if (faceForward && d.x * d.x + d.z * d.z > 1e-8f)
            t.setRotation(lookRotation(Vec3(d.x, 0.f, d.z)));
        // With budget 5 and points 2 and then 10 away, the first is reached and the remaining 3
        // cover three tenths of the next leg.
        if (dist > budget) {
            t.setPosition(at + d * (budget / dist));
            return;
        }
        t.setPosition(to);
        budget -= dist;
        if (++next_ >= count) {
            if (!loop) return;
            next_ = 0;
        }
    }
}

}  // namespace tl
