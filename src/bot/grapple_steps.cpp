/*
 * Steers an excavator's slew, stick and boom so that a trunk is gripped and then lifted into a
 * volume. On each tick a step reads the scene, measures the carried point's error about the body's
 * pivot, lets grappleInputs choose a direction for each control and writes all three axes. Whether
 * the jaw holds a trunk links the two steps: gripTrunk ends once it does, liftInto once it does
 * not, so a lift started with an empty jaw is done at once.
 */
#include "bot/grapple_steps.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <memory>
#include <optional>

#include "bot/player_hands.h"
#include "bot/steering.h"
#include "bot/step_kit.h"
#include "platform/physics/collider.h"
#include "platform/scene/game_object.h"
#include "platform/scene/transform.h"
#include "vehicles/joint_control.h"

namespace bot {

namespace {

constexpr float kFrame = 1.f / 60.f;
constexpr float kDegrees = 57.2957795f;

// Hold towards a zero error while it is more than half the tolerance, less what one frame
// moves: the control comes to rest near the middle of the tolerance.
int towards(float error, float tolerance, float perFrame) {
    // With a tolerance of 0.25 m and a stick speed of 1.2 m/s the stick is let go at 0.125 + 0.02
    // = 0.145 m.
    if (std::abs(error) <= tolerance * 0.5f + perFrame) return 0;
    return error > 0.f ? 1 : -1;
}

// Where a trigger volume is: the centre of its box (or its object, without one).
tl::Vec3 volumeCentre(const tl::GameObject& o) {
    // The box's centre is given in the object's own frame and may lie away from its origin, so it
    // has to be transformed.
    if (const auto* box = o.getComponent<tl::BoxCollider>())
        return o.transform().transformPoint(box->center);
    return o.transform().position();
}

// The trunk the grapple holds: a child of the jaw tagged "trunk".
tl::GameObject* heldTrunk(const tl::GameObject& jaw) {
    // Only direct children count, and a hidden trunk is not held.
    for (tl::Transform* child : jaw.transform().children()) {
        tl::GameObject& o = child->gameObject();
        if (o.activeInHierarchy() && o.compareTag("trunk")) return &o;
    }
    return nullptr;
}

void apply(BotView& v, const GrappleOrder& order, GrappleInputs in) {
    // Zeros are written too, which is how a control held on the last tick is let go.
    v.hands.setAxis(order.slewAxis, static_cast<float>(in.slew));
    v.hands.setAxis(order.stickAxis, static_cast<float>(in.stick));
    v.hands.setAxis(order.boomAxis, static_cast<float>(in.boom));
}

void letGo(BotView& v, const GrappleOrder& order) {
    apply(v, order, {});
}

// How far the carried point is from the target across the reach and along it.
struct ReachError {
    float across = 0.f;  // metres along the slew arc, + clockwise
    float along = 0.f;   // metres, + farther out
    float radius = 0.f;  // of the carried point
    float degrees = 0.f;
};

// With the point 5 m from the pivot and the target 6 m out and 10 degrees clockwise, `along` is 1
// m and `across` about 0.87 m. Within 0.3 m of the pivot the point's bearing means little, so the
// angle is taken as zero and no slew is asked for.
ReachError reachError(tl::Vec3 pivot, tl::Vec3 at, tl::Vec3 target) {
    ReachError e;
    e.radius = groundDistance(pivot, at);
    e.along = groundDistance(pivot, target) - e.radius;
    e.degrees = e.radius > 0.3f ? headingError(at - pivot, pivot, target) : 0.f;
    e.across = e.degrees / kDegrees * e.radius;
    return e;
}

}  // namespace

GrappleInputs grappleInputs(tl::Vec3 pivot, tl::Vec3 at, tl::Vec3 target, GrappleMove move,
                            bool boomStalled, const GrappleOrder& order) {
    const ReachError e = reachError(pivot, at, target);
    // The tolerance in metres becomes an angle that narrows with reach: 0.25 m is about 2.9
    // degrees at 5 m. Taking the radius as at least 1 m caps it at about 14 degrees close in.
    const float slewTolerance = order.tolerance / std::max(e.radius, 1.f) * kDegrees;
    GrappleInputs in;
    const auto steerOver = [&] {
        in.slew = towards(e.degrees, slewTolerance, order.slewRate * kFrame);
        in.stick = towards(e.along, order.tolerance, order.stickSpeed * kFrame);
    };
    if (move == GrappleMove::ReachDown) {
        steerOver();
        // Slew and stick keep correcting while the boom goes down, and a drift beyond
        // `lowerWithin` stops the boom until the point is back over the target. There is no height
        // check: gripTrunk ends the descent when the jaw holds a trunk.
        const bool over =
            std::abs(e.across) <= order.lowerWithin && std::abs(e.along) <= order.lowerWithin;
        if (over) in.boom = -1;
        return in;
    }
    // Positive while the carried point is under the target. With the defaults, 0.8 m below only
    // raises the boom, 0.4 m raises and steers together, and 0.2 m only steers. A lift does not
    // lower the boom, even from above the target.
    const float below = target.y - at.y;
    if (below > order.tolerance && !boomStalled) in.boom = 1;
    if (below <= order.carryClearance || boomStalled) steerOver();
    return in;
}

Step gripTrunk(GrappleOrder order, std::vector<std::string> trunks, double timeout) {
    struct State {
        std::string chosen;
        float error = -1.f;
    };
    auto st = std::make_shared<State>();
    Step s;
    s.name = "grip a trunk with " + order.jaw;
    s.timeout = timeout;
    s.tick = [order, trunks, st](BotView& v) {
        tl::GameObject* body = v.hands.find(order.body);
        tl::GameObject* jaw = v.hands.find(order.jaw);
        if (!body || !jaw) return StepState::Failed;
        if (heldTrunk(*jaw)) return StepState::Done;
        const tl::Vec3 grip = volumeCentre(*jaw);
        // The nearest trunk still lying where it was; kept until it is gone from there.
        tl::GameObject* trunk = st->chosen.empty() ? nullptr : v.hands.find(st->chosen);
        // Keeping the choice stops the grapple from wavering between two trunks about equally near
        // as it moves. A new one is picked only when the path no longer finds an object, and the
        // step fails if no listed trunk shows.
        if (!trunk) {
            float best = 1e9f;
            for (const std::string& path : trunks) {
                tl::GameObject* t = shownObject(v, path);
                if (!t) continue;
                const float d = groundDistance(grip, t->transform().position());
                if (d < best) {
                    best = d;
                    trunk = t;
                    st->chosen = path;
                }
            }
        }
        if (!trunk) return StepState::Failed;
        const tl::Vec3 goal = trunk->transform().position();
        st->error = groundDistance(grip, goal);
        apply(v, order,
              grappleInputs(body->transform().position(), grip, goal, GrappleMove::ReachDown, false,
                            order));
        return StepState::Running;
    };
    s.finish = [order, st](BotView& v) {
        letGo(v, order);
        // Forgetting the choice lets the next run pick the trunk nearest to where the grapple then
        // is.
        st->chosen.clear();
    };
    s.report = [st] { return errorMetres(st->error); };
    return s;
}

Step liftInto(GrappleOrder order, std::string volume, double timeout) {
    struct State {
        float error = -1.f;
        float lastBoom = 1e9f;
        int boomStill = 0;
    };
    auto st = std::make_shared<State>();
    Step s;
    s.name = "lift the grapple's trunk into " + volume;
    s.timeout = timeout;
    s.tick = [order, volume, st](BotView& v) {
        tl::GameObject* body = v.hands.find(order.body);
        tl::GameObject* boom = v.hands.find(order.boom);
        tl::GameObject* jaw = v.hands.find(order.jaw);
        tl::GameObject* into = v.hands.find(volume);
        if (!body || !boom || !jaw || !into) return StepState::Failed;
        tl::GameObject* trunk = heldTrunk(*jaw);
        if (!trunk) return StepState::Done;
        const tl::Vec3 at = trunk->transform().position();
        const tl::Vec3 goal = volumeCentre(*into);
        st->error = groundDistance(at, goal);
        // The boom held up but no longer turning has reached its limit.
        const float angle = game::joint_control::normalizedJointAngle(
            boom->transform(), game::joint_control::EulerAxis::Z);
        // Five unchanged looks in a row count as stalled. The first look compares with 1e9 and
        // cannot match, so the sixth is the earliest. A stalled boom is let go, so the count goes
        // on rising while the angle stays put.
        st->boomStill = std::abs(angle - st->lastBoom) < 1e-3f ? st->boomStill + 1 : 0;
        st->lastBoom = angle;
        const GrappleInputs in = grappleInputs(body->transform().position(), at, goal,
                                               GrappleMove::LiftOver, st->boomStill >= 5, order);
        apply(v, order, in);
        return StepState::Running;
    };
    s.finish = [order, st](BotView& v) {
        letGo(v, order);
        // A count left over from the last lift could make the next one look stalled and slew
        // before the trunk is raised.
        st->lastBoom = 1e9f;
        st->boomStill = 0;
    };
    s.report = [st] { return errorMetres(st->error); };
    return s;
}

}  // namespace bot
