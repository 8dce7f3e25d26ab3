/*
 * Builds two steps for work on foot, one that steers the worker with the stick axes and one that
 * only watches how far a tree leans. Both ticks look their objects up by path afresh, so no object
 * pointer is kept from one look to the next. The last measured distance or angle sits behind a
 * shared pointer, because tick writes it and report reads it long after the function that made
 * them has returned.
 */
#include "bot/felling_steps.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <memory>

#include "bot/player_hands.h"
#include "bot/steering.h"
#include "bot/step_kit.h"
#include "platform/scene/game_object.h"
#include "platform/scene/transform.h"

namespace bot {

namespace {

// Near enough to the centre to stop pushing: the marker has answered long before this.
constexpr float kCentre = 0.1f;

}  // namespace

Step walkOnto(std::string worker, std::string marker, std::string shows, double timeout) {
    // Stays at -1 until the first look that steers, so a report of -1.00 m means no distance was
    // measured.
    auto error = std::make_shared<float>(-1.f);
    Step s;
    s.name = "walk " + worker + " onto " + marker;
    s.timeout = timeout;
    s.tick = [worker, marker, shows, error](BotView& v) {
        tl::GameObject* w = v.hands.find(worker);
        tl::GameObject* button = v.hands.find(shows);
        // Checked before the worker and the marker, so a button that already shows ends the step
        // even if either of them is missing.
        if (button && button->activeInHierarchy()) return StepState::Done;
        tl::GameObject* m = v.hands.find(marker);
        if (!w) return StepState::Failed;
        // The marker hides once it has acted; until it shows the worker waits.
        if (!m || !m->activeInHierarchy()) {
            v.hands.setAxis("Horizontal", 0.f);
            v.hands.setAxis("Vertical", 0.f);
            return StepState::Running;
        }
        const tl::Transform& t = w->transform();
        const tl::Vec3 goal = m->transform().position();
        *error = groundDistance(t.position(), goal);
        const WalkInputs in =
            walkInputs(*error, headingError(t.forward(), t.position(), goal), kCentre);
        v.hands.setAxis("Horizontal", in.turn);
        v.hands.setAxis("Vertical", in.walk);
        return StepState::Running;
    };
    s.finish = [](BotView& v) {
        v.hands.setAxis("Horizontal", 0.f);
        v.hands.setAxis("Vertical", 0.f);
    };
    s.report = [error] { return logText("last seen %.2f m from the marker", *error); };
    return s;
}

Step waitUntilFallen(std::string tree, float degrees, double timeout) {
    auto lean = std::make_shared<float>(0.f);
    Step s;
    s.name = "wait for " + tree + " to fall";
    s.timeout = timeout;
    s.tick = [tree, degrees, lean](BotView& v) {
        tl::GameObject* o = v.hands.find(tree);
        if (!o) return StepState::Failed;
        const tl::Vec3 up = o->transform().up();
        // Dividing by the length gives the cosine even if the up axis is not of unit length, and
        // the clamp keeps a rounding excess from making acos return NaN. An axis of (0.8, 0.6, 0)
        // has cosine 0.6, a lean of about 53 degrees, so a limit of 60 still waits.
        const float cosine =
            std::clamp(up.y / std::sqrt(up.x * up.x + up.y * up.y + up.z * up.z), -1.f, 1.f);
        *lean = std::acos(cosine) * 180.f / 3.14159265f;
        return *lean > degrees ? StepState::Done : StepState::Running;
    };
    s.report = [lean] {
        char text[32];
        std::snprintf(text, sizeof text, "leaning %.0f deg", *lean);
        return std::string(text);
    };
    return s;
}

}  // namespace bot
