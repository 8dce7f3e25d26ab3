/*
 * Builds the worker's steps as closures: `tick` looks at the scene, sets the input and says
 * whether the step is running, done or failed, while `finish` lets go of the stick or clears the
 * counters where a step has them. What has to last between looks sits behind a shared pointer,
 * because the closures of one step, and copies of that step, must see the same values. The walking
 * steps find the goal with `whereIs` and steer with `walkInputs`. The reports read figures that
 * the last look or `finish` left behind.
 */
#include "bot/worker_steps.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <optional>

#include "bot/player_hands.h"
#include "bot/steering.h"
#include "bot/step_kit.h"
#include "platform/camera/camera.h"
#include "platform/math/reference_screen.h"
#include "platform/scene/game_object.h"
#include "platform/scene/transform.h"

namespace bot {

namespace {

// Whether the main camera shows the point on the reference screen, clear of the controls.
bool inSight(BotView& v, tl::Vec3 point) {
    // A point behind the camera can still project to x and y inside the screen, so its depth is
    // tested as well.
    const tl::Camera* camera = tl::Camera::main();
    if (!camera) return false;
    const tl::Vec3 p = camera->worldToScreenPoint(point);
    return p.z > 0.f && tl::kReferenceScreen.contains({p.x, p.y}) && !v.hands.controlAt({p.x, p.y});
}

void standStill(BotView& v) {
    v.hands.setAxis("Horizontal", 0.f);
    v.hands.setAxis("Vertical", 0.f);
}

}  // namespace

Step walkByTapping(std::string worker, Target target, float tolerance, double timeout,
                   double retapAfter) {
    // `error` is the last distance seen, -1 before the first look. `best` is the nearest the
    // worker has come since the last tap, and `progressAt` is when it last got nearer.
    struct State {
        float error = -1.f;
        float best = 1e9f;
        double progressAt = -1e9;
        bool tapped = false;
        tl::Vec3 last{0.f};
        int still = 0;
    };
    auto st = std::make_shared<State>();
    Step s;
    s.name = "walk " + worker + " by taps to " + describe(target);
    s.timeout = timeout;
    s.tick = [worker, target, tolerance, retapAfter, st](BotView& v) {
        tl::GameObject* w = v.hands.find(worker);
        const std::optional<tl::Vec3> goal = whereIs(v, target);
        if (!w || !goal) return StepState::Failed;
        const tl::Transform& body = w->transform();
        const tl::Vec3 at = body.position();
        st->error = groundDistance(at, *goal);
        // Counts looks in a row with less than a millimetre of movement. Three are needed, so
        // walking through the goal does not end the step.
        st->still = groundDistance(at, st->last) < 1e-3f ? st->still + 1 : 0;
        st->last = at;
        if (st->error <= tolerance && st->still >= 3) return StepState::Done;
        // Gains under 5 cm do not count, so jitter cannot put off a new tap. With `best` at 4.00,
        // a distance of 3.97 changes nothing and 3.94 restarts the wait.
        if (st->error < st->best - 0.05f) {
            st->best = st->error;
            st->progressAt = v.time;
        }
        // While a tapped walk still gains ground, neither the stick nor a new tap may disturb it.
        // With `retapAfter` at 0.75 and the last gain at 10.0 s, the next try comes at 10.75 s.
        if (st->tapped && v.time - st->progressAt < retapAfter) return StepState::Running;
        if (!inSight(v, *goal)) {
            // Out of sight: turn towards it on the stick. Facing it and still not in sight, it
            // is too near (below the screen's edge) or behind a control: a step back shows it
            // higher up on the screen.
            const WalkInputs in =
                walkInputs(st->error, headingError(body.forward(), at, *goal), tolerance);
            // Within the tolerance `walkInputs` gives zeros, so a worker that has arrived out of
            // sight stands and the still count can finish the step.
            v.hands.setAxis("Horizontal", in.turn);
            v.hands.setAxis("Vertical", in.walk > 0.f ? -1.f : 0.f);
            return StepState::Running;
        }
        // The stick may still hold a turn or a step back from an earlier look.
        standStill(v);
        // A tap that did not take leaves the state alone, so the next look tries again without
        // waiting.
        if (!v.hands.tapWorld(*goal)) return StepState::Running;
        st->tapped = true;
        // Measured afresh from here: the worker may now be farther off than its old best, and
        // progress from this tap would otherwise go unseen.
        st->best = st->error;
        st->progressAt = v.time;
        return StepState::Running;
    };
    // `error` is kept for the report. `progressAt` needs no reset, since it is not consulted until
    // a tap has been made.
    s.finish = [st](BotView& v) {
        standStill(v);
        st->tapped = false;
        st->best = 1e9f;
        st->still = 0;
    };
    s.report = [st] { return errorMetres(st->error); };
    return s;
}

Step walkUntilShown(std::string worker, Target target, std::string shows, double timeout) {
    auto error = std::make_shared<float>(-1.f);
    Step s;
    s.name = "walk " + worker + " to " + describe(target) + " until " + shows + " shows";
    s.timeout = timeout;
    s.tick = [worker, target, shows, error](BotView& v) {
        // Asked before the worker is looked up, so a button already showing ends the step at once.
        if (shownObject(v, shows)) {
            standStill(v);
            return StepState::Done;
        }
        tl::GameObject* w = v.hands.find(worker);
        const std::optional<tl::Vec3> goal = whereIs(v, target);
        if (!w || !goal) return StepState::Failed;
        // A marker that is not up yet (the next tree's, before the last one is down) is
        // waited for where the worker stands.
        if (!target.path.empty() && !shownObject(v, target.path)) {
            standStill(v);
            return StepState::Running;
        }
        const tl::Transform& body = w->transform();
        *error = groundDistance(body.position(), *goal);
        // Aim for the middle: whatever brings the button up lies on the way there.
        const WalkInputs in =
            walkInputs(*error, headingError(body.forward(), body.position(), *goal), 0.05f);
        // More than 12 degrees off, the worker turns on the spot; between 2 and 12 it turns and
        // walks together.
        v.hands.setAxis("Horizontal", in.turn);
        v.hands.setAxis("Vertical", in.walk);
        return StepState::Running;
    };
    s.finish = [](BotView& v) { standStill(v); };
    s.report = [error] { return errorMetres(*error); };
    return s;
}

Step clickTimes(std::string button, int times, double interval, double timeout) {
    struct State {
        int clicks = 0;
        int made = 0;  // the clicks of the last run, for its report
        double lastAt = -1e9;
    };
    auto st = std::make_shared<State>();
    Step s;
    s.name = "click " + button + " " + std::to_string(times) + " times";
    s.timeout = timeout;
    s.tick = [button, times, interval, st](BotView& v) {
        // The far past in `lastAt` lets the first click go out as soon as the button shows. While
        // it is hidden the count simply waits.
        if (shownObject(v, button) && v.time - st->lastAt >= interval) {
            v.hands.click(button);
            ++st->clicks;
            st->lastAt = v.time;
        }
        return st->clicks >= times ? StepState::Done : StepState::Running;
    };
    s.finish = [st](BotView&) {
        // The count moves to `made` before it is cleared, so the report gives this run's clicks
        // once `finish` has run.
        st->made = st->clicks;
        st->clicks = 0;
        st->lastAt = -1e9;
    };
    s.report = [st] { return std::to_string(st->made) + " clicks"; };
    return s;
}

Step waitUntilFallen(std::string tree, float degrees, double timeout) {
    auto lean = std::make_shared<float>(0.f);
    Step s;
    s.name = "wait for " + tree + " to fall";
    s.timeout = timeout;
    s.tick = [tree, degrees, lean](BotView& v) {
        tl::GameObject* o = v.hands.find(tree);
        // A tree that is missing fails the step; it is not taken for a fallen one.
        if (!o) return StepState::Failed;
        const tl::Vec3 up = o->transform().up();
        // The cosine of the lean is the vertical share of the up axis: an up of (0.866, 0.5, 0)
        // gives 0.5, a lean of 60 degrees. The clamp keeps rounding just past 1 from turning
        // `acos` into NaN, which would never compare greater than `degrees`.
        const float cosine =
            std::clamp(up.y / std::sqrt(up.x * up.x + up.y * up.y + up.z * up.z), -1.f, 1.f);
        *lean = std::acos(cosine) * 180.f / 3.14159265f;
        return *lean > degrees ? StepState::Done : StepState::Running;
    };
    s.report = [lean] { return logText("leaning %.0f deg", *lean); };
    return s;
}

}  // namespace bot
