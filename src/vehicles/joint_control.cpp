/*
 * Joints turn by reading the current angle, testing it against the limit in the direction of
 * travel and writing the whole Euler vector back. Nothing is remembered between calls, so the
 * transform itself is the only state.
 */
#include "vehicles/joint_control.h"

#include "platform/engine.h"
#include "platform/input/input.h"
#include "platform/scene/transform.h"

namespace game::joint_control {

int sampleControl(std::string_view axis) {
    return tl::engine().input().controlState(axis);
}

float normalizedJointAngle(const tl::Transform& joint, EulerAxis axis) {
    return tl::normalizedAngle(joint.localEulerAngles()[static_cast<int>(axis)]);
}

bool stepJoint(const Joint& joint, int state, tl::Vec3 step) {
    if (state == 0) return false;
    const float angle = normalizedJointAngle(joint.transform, joint.axis);
    if (state > 0 && angle < joint.max) {
        // All three components of the step are added, though only the one on joint.axis was tested
        // against the limit.
        joint.transform.setLocalEulerAngles(joint.transform.localEulerAngles() + step);
        return true;
    }
    if (state < 0 && angle > joint.min) {
        joint.transform.setLocalEulerAngles(joint.transform.localEulerAngles() - step);
        return true;
    }
    return false;
}

void stepBoomOrForeArm(const Joint& boom, const Joint& foreArm, int state, tl::Vec3 step) {
    // The fore-arm gets the step only when the boom refuses it, so one call turns at most one of
    // the two joints.
    if (state != 0 && !stepJoint(boom, state, step)) stepJoint(foreArm, state, step);
}

}  // namespace game::joint_control
