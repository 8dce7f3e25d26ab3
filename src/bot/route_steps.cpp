/*
 * Drives one machine through a row of gates by asking, at each look, which gate shows and steering
 * for it. Progress is read from changes in the shown gate, not from the machine's distance to it,
 * so the level decides when a gate counts as passed. The state lives as long as the step and is
 * shared by its callbacks.
 */
#include "bot/route_steps.h"

#include <cmath>
#include <memory>

#include "bot/player_hands.h"
#include "bot/steering.h"
#include "bot/step_kit.h"
#include "platform/scene/game_object.h"
#include "platform/scene/transform.h"

namespace bot {

std::string shownCheckpoint(BotView& view, const std::vector<std::string>& checkpoints) {
    // The list's order decides when several gates show at once.
    for (const std::string& path : checkpoints) {
        if (shownObject(view, path)) return path;
    }
    return {};
}

Step driveRoute(DriveOrder order, std::vector<std::string> checkpoints, float runOn,
                double timeout) {
    struct State {
        SpeedGauge gauge;
        int passed = 0;
        std::string heading;
    };
    // Shared, because the tick and report closures are separate copies that must see the same
    // count.
    auto st = std::make_shared<State>();
    Step s;
    s.name = "drive " + order.machine + " through " + std::to_string(checkpoints.size()) +
             " checkpoints";
    s.timeout = timeout;
    s.tick = [order, checkpoints, runOn, st](BotView& v) {
        tl::GameObject* machine = v.hands.find(order.machine);
        if (!machine) return StepState::Failed;
        const std::string next = shownCheckpoint(v, checkpoints);
        // Leaving a gate is what counts, not finding one. With four gates, nothing to the first
        // leaves the count at 0, first to second makes it 1, and fourth to nothing makes it 4,
        // which ends the step.
        if (next != st->heading) {
            if (!st->heading.empty()) ++st->passed;
            st->heading = next;
        }
        if (next.empty()) {
            // Done once every gate has been seen to go by; none showing before that (a gate
            // not up yet, or a misspelt one) is waited for, and the time-out fails the step.
            if (st->passed == static_cast<int>(checkpoints.size())) return StepState::Done;
            releasePedals(v, order);
            return StepState::Running;
        }
        const tl::Transform& body = machine->transform();
        const tl::Vec3 at = body.position();
        st->gauge.look(at, body.forward(), v.dt);
        const tl::Vec3 gate = v.hands.find(next)->transform().position();
        // The run-on is added to the distance: with 25, a gate 10 m away is planned as a stop 35 m
        // ahead, so the machine does not brake for the gate itself.
        const DriveInputs in =
            driveInputs(groundDistance(at, gate) + runOn, headingError(body.forward(), at, gate),
                        st->gauge.speed, order.tuning);
        v.hands.setAxis(order.steerAxis, in.steer);
        v.hands.setAxis(order.pedalAxis, in.pedal);
        return StepState::Running;
    };
    s.finish = [order](BotView& v) { releasePedals(v, order); };
    s.report = [st] { return std::to_string(st->passed) + " passed"; };
    return s;
}

}  // namespace bot
