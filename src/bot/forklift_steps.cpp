/*
 * Builds steps that set a fork carriage's height and drive a machine by its body or its forks.
 * Driving rests on two loops: driveTo, which driveUntil wraps for points in another object's
 * frame, and DriveLook::steer, called directly where a step decides its own end. State that must
 * outlast a tick sits behind shared pointers captured by the closures, so copies of a Step share
 * it. Finish drops moveStraight's goal, driveUntil's inner drive and driveForksUntil's gone check,
 * so those are made anew when the step is taken up again.
 */
#include "bot/forklift_steps.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>
#include <optional>

#include "bot/player_hands.h"
#include "bot/step_kit.h"
#include "platform/scene/game_object.h"
#include "platform/scene/transform.h"

namespace bot {

namespace {

// Showing is judged from this look alone, but going needs memory, so the caller must pass the same
// GoneCheck on each tick of a run.
bool seen(BotView& v, const Sight& s, GoneCheck& goneCheck) {
    return s.active ? shownObject(v, s.path) != nullptr : goneCheck.gone(v, s.path);
}

// The name speaks of forks when the order aims by a reach or a tool: machine "Lift" with a reach
// of 1.5 reads "drive Lift's forks to ...".
std::string driveName(const DriveOrder& order, const Target& target) {
    return std::string(order.reverse ? "back " : "drive ") + order.machine +
           (order.reach != 0.f || !order.tool.empty() ? "'s forks" : "") + " to " +
           describe(target);
}

using Goal = std::function<std::optional<tl::Vec3>(BotView&)>;
using Reached = std::function<bool(BotView&)>;

// A missing object gives no point, which driveUntil turns into a failed step.
std::optional<tl::Vec3> framePoint(BotView& v, const FrameTarget& t) {
    tl::GameObject* o = v.hands.find(t.path);
    if (!o) return std::nullopt;
    return o->transform().transformPoint(t.offset);
}

// A drive towards a point fixed when the step starts (a frame's point: what it is taken from
// does not move while the machine comes), ended by `reached` when given, else by the drive's
// own end. The drive itself is built on the first look, so a plan taken up again starts
// afresh.
Step driveUntil(std::string name, DriveOrder order, Goal goal, Reached reached, double timeout) {
    auto drive = std::make_shared<std::optional<Step>>();
    Step s;
    s.name = std::move(name);
    s.timeout = timeout;
    s.tick = [order, goal, reached, timeout, drive](BotView& v) {
        // Asked before the goal is computed on the first look, so `reached` must cope with a point
        // that is not there yet.
        if (reached && reached(v)) return StepState::Done;
        if (!*drive) {
            const std::optional<tl::Vec3> point = goal(v);
            if (!point) return StepState::Failed;
            *drive = driveTo(order, Target::at(*point), timeout);
        }
        const StepState state = (*drive)->tick(v);
        // Stopped at the point but not yet what was wanted: stay and keep looking.
        if (state == StepState::Done && reached) return StepState::Running;
        return state;
    };
    s.finish = [drive](BotView& v) {
        // The inner finish has to run before the reset, which destroys the drive it belongs to.
        if (*drive && (*drive)->finish) (*drive)->finish(v);
        drive->reset();
    };
    s.report = [drive] { return *drive && (*drive)->report ? (*drive)->report() : std::string(); };
    return s;
}

}  // namespace

// Holds one control until the height enters a band around the goal, then waits for the carriage to
// stand still on three looks in a row.
Step forksTo(ForkOrder order, float height, double timeout) {
    struct State {
        float height = 0.f, last = 1e9f;
        int still = 0;
    };
    auto st = std::make_shared<State>();
    Step s;
    s.name = "forks of " + order.carriage + " to " + logText("%.2f m", height);
    s.timeout = timeout;
    s.tick = [order, height, st](BotView& v) {
        tl::GameObject* carriage = v.hands.find(order.carriage);
        if (!carriage) return StepState::Failed;
        st->height = carriage->transform().localPosition().y;
        // A panel button's press reaches the carriage two frames on, an axis one.
        const float frames = order.up.button.empty() ? 1.f : 2.f;
        // How far the carriage travels before a change of control reaches it. At the default 1 m/s
        // a button's two frames make about 0.033 m, so with the 0.03 tolerance pressing stops
        // within 0.063 m of the goal; an axis, at one frame, stops within 0.047 m.
        const float lead = order.rate * frames / 60.f;
        const float error = height - st->height;
        const bool raise = error > order.tolerance + lead;
        const bool lower = error < -(order.tolerance + lead);
        // The control not in use is let go first: both may be one axis, held either way.
        use(v, raise ? order.down : order.up, false);
        // With neither direction wanted, this call lets go of down and the one before it has let
        // go of up.
        use(v, raise ? order.up : order.down, raise || lower);
        // A press, or a move of 0.1 mm or more since the last look, starts the count again. `last`
        // begins at 1e9, so the first look of a new step cannot count as still and the fourth is
        // the earliest that can end it.
        st->still = !raise && !lower && std::abs(st->height - st->last) < 1e-4f ? st->still + 1 : 0;
        st->last = st->height;
        if (st->still < 3) return StepState::Running;
        // At rest: done when within the tolerance; an overshoot makes the next look press.
        return std::abs(error) <= order.tolerance + lead ? StepState::Done : StepState::Running;
    };
    s.finish = [order](BotView& v) {
        use(v, order.up, false);
        use(v, order.down, false);
    };
    s.report = [st] { return logText("height %.2f m", st->height); };
    return s;
}

Step driveForksTo(DriveOrder order, Target target, double timeout) {
    Step s = driveTo(order, target, timeout);
    s.name = driveName(order, target);
    return s;
}

// Arriving does not end this step: steer reports it in `there`, which is not read, and only the
// sight gives Done. Steer returning false fails the step.
Step driveForksUntil(DriveOrder order, Target target, Sight until, double timeout, bool creep) {
    auto st = std::make_shared<DriveLook>();
    auto goneCheck = std::make_shared<GoneCheck>();
    Step s;
    s.name =
        driveName(order, target) + " until " + until.path + (until.active ? " shows" : " goes");
    s.timeout = timeout;
    s.tick = [order, target, until, creep, st, goneCheck](BotView& v) {
        if (seen(v, until, *goneCheck)) return StepState::Done;
        bool there = false;
        return st->steer(v, order, target, creep, there) ? StepState::Running : StepState::Failed;
    };
    // Clearing the gone check means the next run has to find the object again before its absence
    // counts.
    s.finish = [order, goneCheck](BotView& v) {
        *goneCheck = {};
        releasePedals(v, order);
    };
    s.report = [st] { return errorMetres(st->error); };
    return s;
}

Step moveStraight(DriveOrder order, float metres, double timeout) {
    auto st = std::make_shared<DriveLook>();
    auto goal = std::make_shared<std::optional<tl::Vec3>>();
    Step s;
    s.name = std::string(order.reverse ? "back " : "drive ") + order.machine + " " +
             logText("%.1f m", metres) + " straight";
    s.timeout = timeout;
    s.tick = [order, metres, st, goal](BotView& v) {
        tl::GameObject* machine = v.hands.find(order.machine);
        if (!machine) return StepState::Failed;
        // Fixed on the first look: worked out on each tick, the point would move ahead with the
        // machine and never be reached. In reverse the nose is flipped, so 2 metres for a machine
        // facing +z puts the goal 2 m towards -z.
        if (!*goal) {
            const tl::Transform& body = machine->transform();
            const tl::Vec3 nose = order.reverse ? -body.forward() : body.forward();
            *goal = body.position() + nose * metres;
        }
        DriveOrder straight = order;
        straight.reach = 0.f;
        straight.tool.clear();  // the machine itself goes the metres
        bool there = false;
        if (!st->steer(v, straight, Target::at(**goal), false, there)) return StepState::Failed;
        return st->rested(there) ? StepState::Done : StepState::Running;
    };
    s.finish = [order, goal](BotView& v) {
        goal->reset();
        releasePedals(v, order);
    };
    s.report = [st] { return errorMetres(st->error); };
    return s;
}

// No `reached` is given, so the inner drive's own Done ends the step.
Step driveToFrame(DriveOrder order, FrameTarget target, double timeout) {
    return driveUntil(
        "drive " + order.machine + " to a point of " + target.path, order,
        [target](BotView& v) { return framePoint(v, target); }, nullptr, timeout);
}

Step passBy(DriveOrder order, FrameTarget target, double timeout) {
    // Shared by the two closures: `goal` stores the point when the drive is built, and `reached`
    // measures against it on later looks.
    auto point = std::make_shared<std::optional<tl::Vec3>>();
    Goal goal = [target, point](BotView& v) {
        *point = framePoint(v, target);
        return *point;
    };
    Reached reached = [order, point](BotView& v) {
        if (!*point) return false;
        tl::GameObject* machine = v.hands.find(order.machine);
        tl::GameObject* tool = order.tool.empty() ? machine : v.hands.find(order.tool);
        // Not a failure here: driveUntil goes on to tick the drive, whose state then decides.
        if (!machine || !tool) return false;
        // The point that passes, as driveTo counts it.
        const tl::Vec3 at =
            tool->transform().position() + machine->transform().forward() * order.reach;
        return groundDistance(at, **point) <= order.tuning.tolerance;
    };
    return driveUntil("pass " + order.machine + " by a point of " + target.path, order, goal,
                      reached, timeout);
}

// The steering aims at the piece itself, while the end is judged on another object, the one at
// `carried`.
Step forkUnder(DriveOrder order, std::string piece, std::string carried, double timeout) {
    Step s = driveForksUntil(order, Target::object(piece), Sight{carried, true}, timeout, false);
    s.name = "fork " + piece;
    return s;
}

Step setInPlace(DriveOrder order, std::string place, double timeout) {
    const std::string carried = order.tool;
    // The piece is both the tool being aimed and the sight awaited. The sight is checked before
    // steering, so the look that finds the piece gone ends the step without aiming a tool that is
    // no longer there.
    Step s = driveForksUntil(order, Target::object(place), Sight{carried, false}, timeout, false);
    s.name = "set " + carried + " in " + place;
    return s;
}

}  // namespace bot
