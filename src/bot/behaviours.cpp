/*
 * Builds the steps that plans run, each a name, a time-out and a tick that looks at the world
 * through the BotView and answers Running, Done or Failed. What a step must remember between looks
 * sits in a shared_ptr captured by its lambdas, so tick, finish and report work on one state even
 * when the Step is copied. The moving steps press inputs from tick and let them go in finish. They
 * leave their last measurement in place there, because the plan asks for the report after the
 * finish.
 */
#include "bot/behaviours.h"

#include <cmath>
#include <memory>
#include <optional>

#include "bot/player_hands.h"
#include "bot/step_kit.h"
#include "platform/scene/game_object.h"
#include "platform/scene/transform.h"
#include "vehicles/joint_control.h"

namespace bot {

// A button that is not shown keeps the step waiting until the time-out instead of failing it, so a
// plan may ask for a click before the panel has opened.
Step clickButton(std::string path, double timeout) {
    Step s;
    s.name = "click " + path;
    s.timeout = timeout;
    s.tick = [path](BotView& v) {
        if (!shownObject(v, path)) return StepState::Running;
        v.hands.click(path);
        return StepState::Done;
    };
    return s;
}

// The time-out is one second longer than the wait, so the wait itself ends first: 2 s of waiting
// has a limit of 3 s.
Step waitSeconds(double seconds) {
    Step s;
    s.name = "wait " + logText("%.2f", seconds) + " s";
    s.timeout = seconds + 1.0;
    // Empty until the first tick, so the wait counts from when the step begins to run and not from
    // when the plan was built.
    auto start = std::make_shared<std::optional<double>>();
    s.tick = [seconds, start](BotView& v) {
        if (!*start) *start = v.time;
        return v.time - **start >= seconds ? StepState::Done : StepState::Running;
    };
    // Forgets the start time, so that running the step again waits the full time.
    s.finish = [start](BotView&) { start->reset(); };
    return s;
}

Step waitUntilActive(std::string path, bool active, double timeout) {
    Step s;
    s.name = "wait for " + path + (active ? " to show" : " to go");
    s.timeout = timeout;
    auto goneCheck = std::make_shared<GoneCheck>();
    s.tick = [path, active, goneCheck](BotView& v) {
        const bool reached = active ? shownObject(v, path) != nullptr : goneCheck->gone(v, path);
        return reached ? StepState::Done : StepState::Running;
    };
    // A sighting from this run must not count in a later one, so the check starts afresh.
    s.finish = [goneCheck](BotView&) { *goneCheck = {}; };
    return s;
}

Step tapAt(Target target, double timeout) {
    Step s;
    s.name = "tap " + describe(target);
    s.timeout = timeout;
    // A target that cannot be found fails the step at once, while a tap that cannot be made yet is
    // tried again at the next look.
    s.tick = [target](BotView& v) {
        const std::optional<tl::Vec3> at = whereIs(v, target);
        if (!at) return StepState::Failed;
        return v.hands.tapWorld(*at) ? StepState::Done : StepState::Running;
    };
    return s;
}

Step driveTo(DriveOrder order, Target target, double timeout) {
    auto st = std::make_shared<DriveLook>();
    Step s;
    s.name = (order.reverse ? "back " : "drive ") + order.machine +
             (order.tool.empty() ? std::string() : "'s " + order.tool) + " to " + describe(target);
    s.timeout = timeout;
    s.tick = [order, target, st](BotView& v) {
        bool there = false;
        // steer works the controls and sets `there`; arriving is not enough, as the step ends only
        // once rested agrees.
        if (!st->steer(v, order, target, false, there)) return StepState::Failed;
        return st->rested(there) ? StepState::Done : StepState::Running;
    };
    s.finish = [order](BotView& v) { releasePedals(v, order); };
    s.report = [st] { return errorMetres(st->error); };
    return s;
}

Step walkTo(std::string worker, Target target, float tolerance, double timeout, std::string avoid,
            float clearance) {
    // Stays at -1 until the worker and the goal have both been found.
    auto error = std::make_shared<float>(-1.f);
    Step s;
    s.name = "walk " + worker + " to " + describe(target);
    if (!avoid.empty()) s.name += " round " + avoid;
    s.timeout = timeout;
    s.tick = [worker, target, tolerance, avoid, clearance, error](BotView& v) {
        tl::GameObject* w = v.hands.find(worker);
        const std::optional<tl::Vec3> goal = whereIs(v, target);
        if (!w || !goal) return StepState::Failed;
        const tl::Transform& t = w->transform();
        tl::Vec3 towards = *goal;
        // An obstacle that is not found does not fail the step: the worker then heads straight for
        // the goal.
        if (!avoid.empty()) {
            if (tl::GameObject* obstacle = v.hands.find(avoid))
                towards =
                    detourPoint(t.position(), *goal, obstacle->transform().position(), clearance);
        }
        *error = groundDistance(t.position(), *goal);
        // A detour point is only passed through, so it gets twice the tolerance: 1 m where the
        // goal has 0.5 m. The step's end is still judged by the distance to the goal itself.
        const float tol = towards == *goal ? tolerance : tolerance * 2.f;
        const WalkInputs in = walkInputs(groundDistance(t.position(), towards),
                                         headingError(t.forward(), t.position(), towards), tol);
        v.hands.setAxis("Horizontal", in.turn);
        v.hands.setAxis("Vertical", in.walk);
        return *error <= tolerance ? StepState::Done : StepState::Running;
    };
    s.finish = [](BotView& v) {
        v.hands.setAxis("Horizontal", 0.f);
        v.hands.setAxis("Vertical", 0.f);
    };
    s.report = [error] { return errorMetres(*error); };
    return s;
}

Step turnJoint(JointOrder order, double timeout) {
    struct State {
        // The huge `last` keeps the first look from counting as still, since there is no earlier
        // angle to compare with.
        float angle = 0.f, last = 1e9f;
        int still = 0;
    };
    auto st = std::make_shared<State>();
    Step s;
    s.name = "turn " + order.joint + " to " + logText("%.1f deg", order.target);
    s.timeout = timeout;
    s.tick = [order, st](BotView& v) {
        tl::GameObject* joint = v.hands.find(order.joint);
        if (!joint) return StepState::Failed;
        st->angle = game::joint_control::normalizedJointAngle(
            joint->transform(), static_cast<game::joint_control::EulerAxis>(order.axis));
        // A button's press reaches the joint two frames on, an axis one: let go that early.
        const float frames = order.raise.button.empty() ? 1.f : 2.f;
        // The lead is the angle the joint still covers after letting go: at 25 degrees a second,
        // about 0.83 degrees for a button and 0.42 for an axis.
        const int dir =
            jointDirection(st->angle, order.target, order.tolerance, order.rate * frames / 60.f);
        // The control not in use is let go first: both may be one axis, held either way.
        use(v, dir > 0 ? order.lower : order.raise, false);
        // With dir 0 this lets go of `lower`, the line before having let go of `raise`, so neither
        // control stays held.
        use(v, dir > 0 ? order.raise : order.lower, dir != 0);
        // Counts looks in a row with no control wanted and the angle changed by less than 0.001
        // degrees; any movement starts the count again.
        st->still = dir == 0 && std::abs(st->angle - st->last) < 1e-3f ? st->still + 1 : 0;
        st->last = st->angle;
        if (st->still < 3) return StepState::Running;
        // At rest: done when within the tolerance, else the next look presses again.
        return std::abs(wrapDegrees(order.target - st->angle)) <= order.tolerance
                   ? StepState::Done
                   : StepState::Running;
    };
    s.finish = [order](BotView& v) {
        use(v, order.raise, false);
        use(v, order.lower, false);
    };
    s.report = [order, st] {
        return logText("angle %.2f deg, error %.2f deg", st->angle,
                       std::abs(wrapDegrees(order.target - st->angle)));
    };
    return s;
}

// Reaching exactly `y` counts in both directions. If the object is already there at the first
// look, the step ends without pressing the control.
Step holdUntilHeight(std::string name, Control control, std::string watch, float y, bool below,
                     double timeout) {
    auto height = std::make_shared<float>(0.f);
    Step s;
    s.name = std::move(name);
    s.timeout = timeout;
    s.tick = [control, watch, y, below, height](BotView& v) {
        tl::GameObject* o = v.hands.find(watch);
        if (!o) return StepState::Failed;
        *height = o->transform().position().y;
        const bool reached = below ? *height <= y : *height >= y;
        use(v, control, !reached);
        return reached ? StepState::Done : StepState::Running;
    };
    // Also lets go when the step ends without reaching the height, as when the watched object is
    // gone.
    s.finish = [control](BotView& v) { use(v, control, false); };
    s.report = [height] { return logText("height %.2f m", *height); };
    return s;
}

// At a tolerance of 0.4 m the levers bring the hook within 0.28 m, which leaves the load 0.12 m to
// hang off to one side.
Step hookOver(CraneOrder order, Target target, double timeout) {
    struct State {
        float error = -1.f;
        bool primed = false;
        tl::Vec3 last{0.f};
        int steady = 0;
    };
    auto st = std::make_shared<State>();
    Step s;
    const std::string carriedPath = order.carried.empty() ? order.hook : order.carried;
    s.name = "swing " + carriedPath + " over " + describe(target);
    s.timeout = timeout;
    s.tick = [order, carriedPath, target, st](BotView& v) {
        tl::GameObject* crane = v.hands.find(order.crane);
        tl::GameObject* hook = v.hands.find(order.hook);
        tl::GameObject* carried = v.hands.find(carriedPath);
        const std::optional<tl::Vec3> goal = whereIs(v, target);
        if (!crane || !hook || !carried || !goal) return StepState::Failed;
        const tl::Vec3 mast = crane->transform().position();
        const tl::Vec3 hookAt = hook->transform().position();
        const tl::Vec3 at = carried->transform().position();
        st->error = groundDistance(at, *goal);
        // A load swings on its hook: it is over the goal once it stays there, moving slower
        // than kSteady, for a few looks.
        constexpr float kSteady = 0.3f;
        // Without an earlier position or with no time passed there is no speed to measure, so a
        // huge one stands in and the look cannot count as steady. At 60 frames a second the limit
        // of 0.3 m/s is 5 mm a frame.
        const float speed = st->primed && v.dt > 0.0
                                ? groundDistance(st->last, at) / static_cast<float>(v.dt)
                                : 1e9f;
        st->primed = true;
        st->last = at;
        // The levers aim the hook a little inside the load's tolerance.
        steerHook(v, order, mast, hookAt, *goal, order.tolerance * 0.7f);
        // Five good looks in a row are needed: a load swinging through the target is near it but
        // too fast, and one at the end of its swing is slow only briefly.
        st->steady = st->error <= order.tolerance && speed < kSteady ? st->steady + 1 : 0;
        return st->steady >= 5 ? StepState::Done : StepState::Running;
    };
    s.finish = [order](BotView& v) { leversNeutral(v, order); };
    s.report = [st] { return errorMetres(st->error); };
    return s;
}

}  // namespace bot
