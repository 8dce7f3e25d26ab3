/*
 * Turns targets, controls and orders into one frame of player input through `v.hands`, and
 * measures what came of it. A drive runs through `DriveLook::steer`: `whereIs` gives the goal, the
 * gauge gives the speed, `driveInputs` turns distance, heading and speed into axis values, and
 * those are written to the order's axes. `rested` reads the speed that `steer` has just refreshed,
 * so it has to be called after it in the same look. Objects are looked up by path on each call and
 * no pointer to them is kept between frames.
 */
#include "bot/step_kit.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "bot/player_hands.h"
#include "bot/steering.h"
#include "platform/scene/game_object.h"
#include "platform/scene/transform.h"

namespace bot {

std::optional<tl::Vec3> whereIs(BotView& v, const Target& t) {
    if (t.path.empty()) return t.point;
    tl::GameObject* o = v.hands.find(t.path);
    if (!o) return std::nullopt;
    // The offset is added along the world's axes, so it does not turn with the object.
    return o->transform().position() + t.point;
}

std::string describe(const Target& t) {
    const std::string xz = logText("(%.1f, %.1f)", t.point.x, t.point.z);
    if (t.path.empty()) return xz;
    return t.point.x == 0.f && t.point.z == 0.f ? t.path : t.path + " + " + xz;
}

void use(BotView& v, const Control& c, bool on) {
    // The button wins when a control names both; a control with neither does nothing.
    if (!c.button.empty()) {
        if (on)
            v.hands.hold(c.button);
        else
            v.hands.letGo(c.button);
    } else if (!c.axis.empty()) {
        v.hands.setAxis(c.axis, on ? c.value : 0.f);
    }
}

tl::GameObject* shownObject(BotView& v, const std::string& path) {
    tl::GameObject* o = v.hands.find(path);
    return o && o->activeInHierarchy() ? o : nullptr;
}

void steerHook(BotView& v, const CraneOrder& crane, tl::Vec3 mast, tl::Vec3 hookAt, tl::Vec3 goal,
               float tolerance) {
    constexpr float kDegreesPerRadian = 57.2958f;
    const float radius = groundDistance(mast, hookAt);
    // Within half a metre of the mast the hook has no steady bearing, so the slew error counts as
    // 0 and its lever stays neutral while the trolley moves.
    const float slew = radius > 0.5f ? headingError(hookAt - mast, mast, goal) : 0.f;
    const float run = groundDistance(mast, goal) - radius;
    // The angle whose arc is `tolerance` long at the hook's radius: 0.5 m at 10 m is 0.05 rad,
    // about 2.9 degrees. The floor of 0.1 degrees keeps a small tolerance far out from asking for
    // more than the slew can settle to.
    const float slewTol = std::max(0.1f, tolerance / std::max(radius, 1.f) * kDegreesPerRadian);
    v.hands.drag(crane.slewSlider, leverValue(slew, slewTol, crane.slewClockwiseWithHigh));
    v.hands.drag(crane.trolleySlider, leverValue(run, tolerance, crane.extendWithHigh));
}

void leversNeutral(BotView& v, const CraneOrder& crane) {
    v.hands.drag(crane.slewSlider, 0.5f);
    v.hands.drag(crane.trolleySlider, 0.5f);
}

void SpeedGauge::look(tl::Vec3 position, tl::Vec3 forward, double dt) {
    if (primed && dt > 0.0) {
        const tl::Vec3 d = position - last;
        // The part of the move that lies along the heading: sideways sliding adds nothing, and
        // rolling against the heading reads negative.
        speed = static_cast<float>((d.x * forward.x + d.z * forward.z) / dt);
    }
    primed = true;
    last = position;
}

bool DriveLook::steer(BotView& v, const DriveOrder& order, const Target& target, bool creep,
                      bool& there) {
    tl::GameObject* machine = v.hands.find(order.machine);
    tl::GameObject* tool = order.tool.empty() ? machine : v.hands.find(order.tool);
    const std::optional<tl::Vec3> goal = whereIs(v, target);
    // `there` is not written on this path, so the caller must look at the result first.
    if (!machine || !tool || !goal) return false;
    const tl::Transform& body = machine->transform();
    const tl::Vec3 at = tool->transform().position() + body.forward() * order.reach;
    // Backing up is driving the tail forward: the pedals swap, and a wheeled machine's
    // steering turns its tail the other way; tracks turn the same way either way.
    const tl::Vec3 nose = order.reverse ? -body.forward() : body.forward();
    gauge.look(body.position(), nose, v.dt);
    error = groundDistance(at, *goal);
    // Steer the machine so its tool, not its middle, comes onto the goal: aim the nose at the
    // goal, seen from the machine's middle, and count the distance from the tool. Backing a
    // point that far ahead onto the goal is backing the middle onto the point that far short
    // of it.
    const tl::Vec3 aim = order.reverse ? *goal - body.forward() * order.reach : *goal;
    const float heading = headingError(nose, body.position(), aim);
    DriveInputs in = driveInputs(error, heading, gauge.speed, order.tuning);
    there = error <= order.tuning.tolerance;
    // At the goal `driveInputs` brakes or lets go with the wheel straight; creeping replaces that
    // with a light push that still steers. It comes before the swap below, so a reversing machine
    // creeps backwards.
    if (there && creep) in = {std::clamp(heading / order.tuning.fullSteerAt, -1.f, 1.f), 0.35f};
    if (order.reverse) {
        in.pedal = -in.pedal;
        if (!order.tuning.tracked) in.steer = -in.steer;
    }
    v.hands.setAxis(order.steerAxis, in.steer);
    v.hands.setAxis(order.pedalAxis, in.pedal);
    return true;
}

bool DriveLook::rested(bool there) {
    // One look that is moving or off the goal starts the count again from 0.
    stillFrames = there && std::abs(gauge.speed) < 0.05f ? stillFrames + 1 : 0;
    return stillFrames >= 3;
}

void releasePedals(BotView& v, const DriveOrder& order) {
    v.hands.setAxis(order.steerAxis, 0.f);
    v.hands.setAxis(order.pedalAxis, 0.f);
}

bool GoneCheck::gone(BotView& v, const std::string& path) {
    tl::GameObject* o = v.hands.find(path);
    if (!o) return found;
    found = true;
    return !o->activeInHierarchy();
}

std::string logText(const char* pattern, double a, double b) {
    // Longer text is cut to 95 characters. A pattern with one number leaves `b` unused, which
    // printf allows.
    char text[96];
    std::snprintf(text, sizeof text, pattern, a, b);
    return text;
}

std::string errorMetres(float error) {
    return logText("error %.2f m", error);
}

}  // namespace bot
