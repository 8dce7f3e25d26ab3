/*
 * Three controls, whose names come from scene fields, are sampled on each physics step and passed
 * to joint_control, one joint per control. The body turns about y by `bodyvalue`, while the boom
 * and fore-arm share `value` about z.
 */
#include "vehicles/ExcavatorCutterControl.h"

#include <cassert>

#include "platform/scene/transform.h"
#include "platform/scene/type_builder.h"
#include "vehicles/joint_control.h"

namespace game {

using joint_control::EulerAxis;
using joint_control::Joint;

void ExcavatorCutterControl::describe(tl::ComponentType& type) {
    using C = ExcavatorCutterControl;
    tl::TypeBuilder<C>(type)
        .field("body", &C::body)
        .field("lBow", &C::lBow)
        .field("arm", &C::arm)
        .field("minBody", &C::minBody)
        .field("maxBody", &C::maxBody)
        .field("minLBow", &C::minLBow)
        .field("maxLBow", &C::maxLBow)
        .field("minArm", &C::minArm)
        .field("maxArm", &C::maxArm)
        .field("bodyvalue", &C::bodyvalue)
        .field("value", &C::value)
        .field("StateBody", &C::StateBody)
        .field("StateLBow", &C::StateLBow)
        .field("StateArm", &C::StateArm)
        .field("bodyRot", &C::bodyRot)
        .field("arm1", &C::arm1)
        .field("arm2", &C::arm2);
}

void ExcavatorCutterControl::FixedUpdate() {
    assert(body && lBow && arm);
    // The names are read afresh on every step, so a new string in bodyRot, arm1 or arm2 takes
    // effect at the next one.
    StateBody = joint_control::sampleControl(bodyRot);
    StateLBow = joint_control::sampleControl(arm1);
    StateArm = joint_control::sampleControl(arm2);

    joint_control::stepJoint({*body, EulerAxis::Y, minBody, maxBody}, StateBody, bodyvalue);
    // Plain stepJoint sees the boom alone; ExcavatorControl uses stepBoomOrForeArm here, which
    // also receives the fore-arm.
    joint_control::stepJoint({*lBow, EulerAxis::Z, minLBow, maxLBow}, StateLBow, value);
    joint_control::stepJoint({*arm, EulerAxis::Z, minArm, maxArm}, StateArm, value);
}

}  // namespace game
