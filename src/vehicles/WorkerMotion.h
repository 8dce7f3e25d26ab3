#pragma once
// Walking moves for the worker, shared by the stick control and the survey walker.
//
// The worker is moved by code (that is what lets it walk while its rigid body is frozen), but
// never into solids: the horizontal part of a move is swept with rays from the worker's
// collider against every solid collider but its own, and what is left after a wall slides
// along it. Floors (surfaces facing mostly up) and triggers never block.
#include "platform/math/space.h"

namespace tl {
class GameObject;
}

namespace game {

class WorkerMotion {
public:
    // Moves `worker` by `delta` (world units), as far as solids let it. True when the whole
    // move was made, in which case the position is exactly the old one plus `delta`.
    static bool move(tl::GameObject& worker, tl::Vec3 delta);
    // Keeps a walking worker's body upright and from drifting: its rotation is frozen (the
    // controllers turn it) and level, and its horizontal velocity is held at 0; gravity and
    // anything that pushes it still act.
    static void settle(tl::GameObject& worker);
};

}  // namespace game
