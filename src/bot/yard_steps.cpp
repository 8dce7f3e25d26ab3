/*
 * Builds drives for a machine with forks on one shared wrapper, `driveUntil`, which puts its own
 * start and end around a `driveTo` step. Each builder supplies a goal, asked for when the drive
 * starts, and all but `driveToFrame` also supply a test that ends the step. On a look the test
 * comes first, then the goal if no drive exists yet, then the drive's own tick. `finish` hands
 * over to the inner drive and drops it.
 */
#include "bot/yard_steps.h"

#include <functional>
#include <memory>
#include <optional>

#include "bot/player_hands.h"
#include "bot/step_kit.h"
#include "platform/scene/game_object.h"
#include "platform/scene/transform.h"

namespace bot {

namespace {

using Goal = std::function<std::optional<tl::Vec3>(BotView&)>;
using Reached = std::function<bool(BotView&)>;

// The offset goes through the object's whole transform, so it turns with the object, unlike the
// one `whereIs` adds.
std::optional<tl::Vec3> framePoint(BotView& v, const FrameTarget& t) {
    tl::GameObject* o = v.hands.find(t.path);
    if (!o) return std::nullopt;
    return o->transform().transformPoint(t.offset);
}

// A drive towards a point fixed when the step starts (what it is taken from does not move
// while the machine comes), ended by `reached` when given, else by the drive's own end.
// The drive itself is built on the first look, so a plan taken up again starts afresh.
Step driveUntil(std::string name, DriveOrder order, Goal goal, Reached reached, double timeout) {
    // Shared by the three closures below; an empty optional means that this run has not started
    // driving.
    auto drive = std::make_shared<std::optional<Step>>();
    Step s;
    s.name = std::move(name);
    s.timeout = timeout;
    s.tick = [order, goal, reached, timeout, drive](BotView& v) {
        // Ending here skips the drive's tick, so letting go of the controls is left to `finish`.
        if (reached && reached(v)) return StepState::Done;
        // The goal is asked for until the drive is built and not again in that run; a missing
        // object at that moment fails the step.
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
        // There is no inner drive to finish when the step ended before one was built, for instance
        // because `reached` held on the first look.
        if (*drive && (*drive)->finish) (*drive)->finish(v);
        drive->reset();
    };
    s.report = [drive] { return *drive && (*drive)->report ? (*drive)->report() : std::string(); };
    return s;
}

}  // namespace

Step driveToFrame(DriveOrder order, FrameTarget target, double timeout) {
    // With no test of its own, this step ends when the inner drive says it is done.
    return driveUntil(
        "drive " + order.machine + " to a point of " + target.path, order,
        [target](BotView& v) { return framePoint(v, target); }, nullptr, timeout);
}

Step passBy(DriveOrder order, FrameTarget target, double timeout) {
    // The goal leaves its point here for `reached` to measure against, so both use the same fixed
    // spot.
    auto point = std::make_shared<std::optional<tl::Vec3>>();
    Goal goal = [target, point](BotView& v) {
        *point = framePoint(v, target);
        return *point;
    };
    Reached reached = [order, point](BotView& v) {
        // `reached` runs before the goal on the first look, when there may be no point to measure
        // to.
        if (!*point) return false;
        tl::GameObject* tool = v.hands.find(order.tool.empty() ? order.machine : order.tool);
        return tool &&
               groundDistance(tool->transform().position(), **point) <= order.tuning.tolerance;
    };
    return driveUntil("pass " + order.machine + " by a point of " + target.path, order, goal,
                      reached, timeout);
}

Step forkUnder(DriveOrder order, std::string piece, std::string carried, double timeout) {
    Goal goal = [piece](BotView& v) -> std::optional<tl::Vec3> {
        tl::GameObject* o = v.hands.find(piece);
        if (!o) return std::nullopt;
        return o->transform().position();
    };
    // A path that is missing or inactive both read as not carried yet, so the drive goes on.
    Reached reached = [carried](BotView& v) { return shownObject(v, carried) != nullptr; };
    return driveUntil("fork " + piece, order, goal, reached, timeout);
}

Step setInPlace(DriveOrder order, std::string place, double timeout) {
    Goal goal = [place](BotView& v) -> std::optional<tl::Vec3> {
        tl::GameObject* o = v.hands.find(place);
        if (!o) return std::nullopt;
        return o->transform().position();
    };
    const std::string carried = order.tool;
    auto goneCheck = std::make_shared<GoneCheck>();
    // The piece is also the tool being driven. Since this is asked before the drive ticks, its
    // vanishing ends the step before the drive has to look for it.
    Reached reached = [carried, goneCheck](BotView& v) { return goneCheck->gone(v, carried); };
    Step s = driveUntil("set " + carried + " in " + place, order, goal, reached, timeout);
    // The wrapper's own `finish` is captured before it is replaced, and still has to run to end
    // the drive. Clearing the check matters for a repeat: a leftover `found` would make a piece
    // that is not there yet count as gone on the first look.
    s.finish = [drive = s.finish, goneCheck](BotView& v) {
        drive(v);
        *goneCheck = {};
    };
    return s;
}

}  // namespace bot
