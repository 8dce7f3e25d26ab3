#include "vehicles/CompactExcavatorControl.h"

#include <cassert>

#include "platform/scene/transform.h"
#include "platform/scene/type_builder.h"
#include "vehicles/joint_control.h"

namespace game {

using joint_control::EulerAxis;
using joint_control::Joint;

void CompactExcavatorControl::describe(tl::ComponentType& type) {
    using C = CompactExcavatorControl;
    tl::TypeBuilder<C>(type)
        .field("lBow", &C::lBow)
        .field("arm", &C::arm)
        .field("hand", &C::hand)
        .field("minLBow", &C::minLBow)
        .field("maxLBow", &C::maxLBow)
        .field("minArm", &C::minArm)
        .field("maxArm", &C::maxArm)
        .field("minHand", &C::minHand)
        .field("maxHand", &C::maxHand)
        .field("value", &C::value)
        .field("StateBody", &C::StateBody)
        .field("StateLBow", &C::StateLBow)
        .field("StateArm", &C::StateArm)
        .field("StateHand", &C::StateHand);
}

void CompactExcavatorControl::FixedUpdate() {
    assert(lBow && arm && hand);
    StateBody = joint_control::sampleControl("ExcvatorBody");
    StateLBow = joint_control::sampleControl("ExcvatorArm");
    StateArm = joint_control::sampleControl("ExcvatorForeArm");
    StateHand = joint_control::sampleControl("ExcvatorHand");

    const Joint boom{*lBow, EulerAxis::X, minLBow, maxLBow};
    const Joint foreArm{*arm, EulerAxis::X, minArm, maxArm};
    // The bucket shares `value` with the boom and fore-arm, so it turns about x as they do;
    // its limits are read on x too, or they would never stop it.
    const Joint bucket{*hand, EulerAxis::X, minHand, maxHand};
    joint_control::stepBoomOrForeArm(boom, foreArm, StateLBow, value);
    joint_control::stepJoint(foreArm, StateArm, value);
    joint_control::stepJoint(bucket, StateHand, 2.f * value);
}

}  // namespace game
