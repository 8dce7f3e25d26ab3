/*
 * Each physics step samples four named controls into the State fields and then hands those
 * samples, with limits and step sizes, to joint_control, which turns the joints. Joints are
 * rebuilt on every step from the scene fields, so a changed limit or step size applies at the next
 * one. PickObject is separate from that loop: a button calls it to fix a load to the bucket by
 * parenting instead of by physics.
 */
#include "vehicles/ExcavatorControl.h"

#include <cassert>

#include "platform/engine.h"
#include "platform/physics/collider.h"
#include "platform/physics/rigid_body.h"
#include "platform/scene/game_object.h"
#include "platform/scene/transform.h"
#include "platform/scene/type_builder.h"
#include "platform/scene/world.h"
#include "vehicles/joint_control.h"

namespace game {

using joint_control::EulerAxis;
using joint_control::Joint;

void ExcavatorControl::describe(tl::ComponentType& type) {
    using C = ExcavatorControl;
    tl::TypeBuilder<C>(type)
        .field("body", &C::body)
        .field("lBow", &C::lBow)
        .field("arm", &C::arm)
        .field("hand", &C::hand)
        .field("minBody", &C::minBody)
        .field("maxBody", &C::maxBody)
        .field("minLBow", &C::minLBow)
        .field("maxLBow", &C::maxLBow)
        .field("minArm", &C::minArm)
        .field("maxArm", &C::maxArm)
        .field("minHand", &C::minHand)
        .field("maxHand", &C::maxHand)
        .field("bodyvalue", &C::bodyvalue)
        .field("value", &C::value)
        .field("StateBody", &C::StateBody)
        .field("StateLBow", &C::StateLBow)
        .field("StateArm", &C::StateArm)
        .field("StateHand", &C::StateHand)
        .field("projector", &C::projector)
        .field("pos", &C::pos)
        .field("handObj", &C::handObj)
        .field("objPosition", &C::objPosition)
        .field("pickObject", &C::pickObject)
        .operation("PickObject", &C::PickObject);
}

void ExcavatorControl::FixedUpdate() {
    assert(body && lBow && arm && hand);
    // The marker is placed before the joints turn, so if `pos` rides on the arm, the marker shows
    // the pose from before this step.
    if (projector && pos) projector->setPosition(pos->position());

    StateBody = joint_control::sampleControl("ExcvatorBody");
    StateLBow = joint_control::sampleControl("ExcvatorArm");
    StateArm = joint_control::sampleControl("ExcvatorForeArm");
    StateHand = joint_control::sampleControl("ExcvatorHand");

    const Joint bodyJoint{*body, EulerAxis::Y, minBody, maxBody};
    const Joint boom{*lBow, EulerAxis::Z, minLBow, maxLBow};
    const Joint foreArm{*arm, EulerAxis::Z, minArm, maxArm};
    const Joint bucket{*hand, EulerAxis::Z, minHand, maxHand};
    joint_control::stepJoint(bodyJoint, StateBody, bodyvalue);
    // The fore-arm goes into this call as well as the next, so StateLBow and StateArm can both act
    // on it within one step.
    joint_control::stepBoomOrForeArm(boom, foreArm, StateLBow, value);
    joint_control::stepJoint(foreArm, StateArm, value);
    // With 0.5 in value's z, the boom and fore-arm are given 0.5 degrees per step and the bucket
    // 1.
    joint_control::stepJoint(bucket, StateHand, 2.f * value);
}

void ExcavatorControl::PickObject() {
    assert(hand && handObj && objPosition && pickObject);
    auto* bucketCollider = hand->gameObject().getComponent<tl::BoxCollider>();
    assert(bucketCollider);
    bucketCollider->setEnabled(false);
    // A second press finds the body already gone.
    if (auto* rigidBody = pickObject->getComponent<tl::RigidBody>())
        tl::engine().world().destroy(*rigidBody);
    // Parenting comes before placing: setPosition works in world space, so the load ends at
    // objPosition whatever the change of parent did to its coordinates. From then on it follows
    // handObj.
    pickObject->transform().setParent(&handObj->transform());
    pickObject->transform().setPosition(objPosition->position());
}

}  // namespace game
