#include "bot/crane_steps.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <optional>

#include "bot/player_hands.h"
#include "bot/steering.h"
#include "bot/step_kit.h"
#include "platform/scene/game_object.h"
#include "platform/scene/transform.h"

namespace bot {

namespace {

tl::Vec3 ground(tl::Vec3 v) {
    return {v.x, 0.f, v.z};
}

}  // namespace

Step takeLoad(const CraneOrder& rig, std::string load, double timeout) {
    struct State {
        std::optional<tl::Vec3> rest;  // where the load lay
        bool drawing = false;          // the hook has reached the rest: now drawn in
        float startRadius = 0.f;       // the load's radius about the mast when drawing began
        float followed = 0.f;          // how far the load came in with the hook
    };
    // How far the hook is drawn in, and how much of that the load must follow.
    constexpr float kDraw = 2.5f;
    constexpr float kFollow = 1.5f;
    constexpr float kReach = 0.4f;
    auto st = std::make_shared<State>();
    Step s;
    s.name = "take " + load + " on the hook";
    s.timeout = timeout;
    s.tick = [rig, load, st](BotView& v) {
        tl::GameObject* crane = v.hands.find(rig.crane);
        tl::GameObject* hook = v.hands.find(rig.hook);
        tl::GameObject* cargo = shownObject(v, load);
        if (!crane || !hook || !cargo) return StepState::Failed;
        const tl::Vec3 mast = crane->transform().position();
        const tl::Vec3 hookAt = hook->transform().position();
        const tl::Vec3 at = cargo->transform().position();
        if (!st->rest) st->rest = at;
        if (!st->drawing) {
            // Into the load: the hook takes it at the first touch, and comes to rest where
            // the load's middle lay.
            steerHook(v, rig, mast, hookAt, *st->rest, kReach * 0.7f);
            if (groundDistance(hookAt, *st->rest) > kReach) return StepState::Running;
            st->drawing = true;
            st->startRadius = groundDistance(mast, at);
        }
        const tl::Vec3 out = ground(*st->rest - mast);
        const float len = std::sqrt(out.x * out.x + out.z * out.z);
        const tl::Vec3 in = len > kDraw ? *st->rest - out * (kDraw / len) : mast;
        steerHook(v, rig, mast, hookAt, in, kReach * 0.7f);
        st->followed = st->startRadius - groundDistance(mast, at);
        if (st->followed >= kFollow) return StepState::Done;
        // The hook is in and the load stayed: it did not take it.
        if (groundDistance(hookAt, in) <= kReach && groundDistance(hookAt, at) > kDraw + 1.f)
            return StepState::Failed;
        return StepState::Running;
    };
    s.finish = [rig](BotView& v) { leversNeutral(v, rig); };
    s.report = [st] { return logText("came in %.2f m with the hook", st->followed); };
    return s;
}

Step carryLoad(const CraneOrder& rig, std::string load, Target target, float tolerance,
               double timeout) {
    struct State {
        float error = -1.f;
        bool primed = false;
        tl::Vec3 mean{0.f};  // where the load hangs, its swing averaged out
        tl::Vec3 hang{0.f};  // where it hangs from the hook, averaged the same way
        int settled = 0;
    };
    // Farther from the hook than this (seen from above), the load is not on it.
    constexpr float kOffHook = 6.f;
    // Seconds over which the swing is averaged: longer than a swing, shorter than a carry.
    constexpr float kSmoothing = 1.5f;
    // Looks with the hook stopped where it aims and the load's mean over the target.
    constexpr int kSettledLooks = 45;
    auto st = std::make_shared<State>();
    Step s;
    s.name = "carry " + load + " over " + describe(target);
    s.timeout = timeout;
    s.tick = [rig, load, target, tolerance, st](BotView& v) {
        tl::GameObject* crane = v.hands.find(rig.crane);
        tl::GameObject* hook = v.hands.find(rig.hook);
        tl::GameObject* cargo = shownObject(v, load);
        const std::optional<tl::Vec3> where = whereIs(v, target);
        if (!crane || !hook || !cargo || !where) return StepState::Failed;
        const tl::Vec3 goal = *where;
        const tl::Vec3 mast = crane->transform().position();
        const tl::Vec3 hookAt = hook->transform().position();
        const tl::Vec3 at = cargo->transform().position();
        if (groundDistance(hookAt, at) > kOffHook) return StepState::Failed;
        // A load on a stopped hook swings on and on; the bot aims with, and judges by, where
        // it hangs on the average.
        const float blend = st->primed ? std::min(1.f, static_cast<float>(v.dt) / kSmoothing) : 1.f;
        st->mean = st->mean + (at - st->mean) * blend;
        st->hang = st->hang + (ground(at - hookAt) - st->hang) * blend;
        st->primed = true;
        st->error = groundDistance(st->mean, goal);
        const tl::Vec3 aim = goal - st->hang;
        const float aimTolerance = tolerance * 0.5f;
        steerHook(v, rig, mast, hookAt, aim, aimTolerance);
        const bool stopped = groundDistance(hookAt, aim) <= aimTolerance * 1.5f;
        st->settled = st->error <= tolerance && stopped ? st->settled + 1 : 0;
        return st->settled >= kSettledLooks ? StepState::Done : StepState::Running;
    };
    s.finish = [rig](BotView& v) { leversNeutral(v, rig); };
    s.report = [st] { return errorMetres(st->error); };
    return s;
}

Step hookOverWhereItStands(CraneOrder order, std::string load, float shortOf, double timeout) {
    // The inner step is made at the first look, from where the load is then.
    auto inner = std::make_shared<std::optional<Step>>();
    Step s;
    s.name = "swing " + order.hook + " to where " + load + " stands";
    s.timeout = timeout;
    s.tick = [order, load, shortOf, timeout, inner](BotView& v) {
        if (!*inner) {
            tl::GameObject* o = v.hands.find(load);
            tl::GameObject* crane = v.hands.find(order.crane);
            if (!o || !crane) return StepState::Failed;
            tl::Vec3 goal = o->transform().position();
            const tl::Vec3 mast = crane->transform().position();
            const float reach = groundDistance(mast, goal);
            if (reach > shortOf && reach > 0.f) {
                const float keep = (reach - shortOf) / reach;
                goal.x = mast.x + (goal.x - mast.x) * keep;
                goal.z = mast.z + (goal.z - mast.z) * keep;
            }
            *inner = hookOver(order, Target::at(goal), timeout);
        }
        return (*inner)->tick(v);
    };
    // The plan asks for the report after the finish, which lets the inner step go.
    auto said = std::make_shared<std::string>();
    s.finish = [inner, said](BotView& v) {
        if (!*inner) return;
        if ((*inner)->finish) (*inner)->finish(v);
        *said = (*inner)->report ? (*inner)->report() : std::string();
        inner->reset();
    };
    s.report = [said] { return *said; };
    return s;
}

Step releaseLoad(const CraneOrder& rig, std::string load, double timeout) {
    struct State {
        bool pressed = false;
        float drop = 0.f;  // how far the load has fallen below the hook since the press
        float startGap = 0.f;
    };
    // Fallen this far from where it hung, the load is off the hook.
    constexpr float kFallen = 1.f;
    auto st = std::make_shared<State>();
    Step s;
    s.name = "release " + load;
    s.timeout = timeout;
    s.tick = [rig, load, st](BotView& v) {
        tl::GameObject* hook = v.hands.find(rig.hook);
        if (!hook) return StepState::Failed;
        tl::GameObject* cargo = shownObject(v, load);
        if (!cargo) return st->pressed ? StepState::Done : StepState::Failed;
        const float gap = hook->transform().position().y - cargo->transform().position().y;
        if (!st->pressed) {
            tl::GameObject* button = shownObject(v, rig.releaseButton);
            if (!button) return StepState::Running;
            v.hands.click(rig.releaseButton);
            st->pressed = true;
            st->startGap = gap;
            return StepState::Running;
        }
        st->drop = gap - st->startGap;
        return st->drop >= kFallen ? StepState::Done : StepState::Running;
    };
    s.report = [st] { return logText("fell %.2f m", st->drop); };
    return s;
}

Steps moveLoad(const CraneOrder& rig, const std::string& load, Target target, float tolerance,
               double timeout) {
    Steps steps;
    steps.push_back(takeLoad(rig, load, timeout));
    steps.push_back(carryLoad(rig, load, std::move(target), tolerance, timeout));
    steps.push_back(releaseLoad(rig, load, 5.0));
    return steps;
}

}  // namespace bot
