#pragma once
// What the excavator joint controllers share: a control's state, a joint's normalised angle
// and a limited step. Steps are fixed angles per physics step, so a joint turns at
// step x 50 degrees per second.
#include <string_view>

#include "platform/math/space.h"

namespace tl {
class Transform;
}

namespace game::joint_control {

// The local Euler component a joint's limits are read on.
enum class EulerAxis { X = 0, Y = 1, Z = 2 };

// The touch-controls axis truncated toward zero: only a full press gives -1 or +1.
int sampleControl(std::string_view axis);

// The joint's local Euler component in -180..180 (read in 0..360, minus 360 above 180).
float normalizedJointAngle(const tl::Transform& joint, EulerAxis axis);

// One joint with its limits, in degrees.
struct Joint {
    tl::Transform& transform;
    EulerAxis axis;
    float min;
    float max;
};

// State +1 adds `step` to the joint's local Euler angles if its angle is below `max`; -1
// subtracts it if the angle is above `min`. The limit is tested before the step, so a joint
// can end up to one step past it. True when the joint moved.
bool stepJoint(const Joint& joint, int state, tl::Vec3 step);

// The boom's step; when the boom is already at the limit it is driven towards, the same
// step goes to the fore-arm within the fore-arm's own limits.
void stepBoomOrForeArm(const Joint& boom, const Joint& foreArm, int state, tl::Vec3 step);

}  // namespace game::joint_control
