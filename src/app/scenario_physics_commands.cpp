/*
 * Gives scenarios their commands for ray casts, contacts, body and vehicle speeds, animators,
 * input axes, the touch stick and the minimap. Each command is a lambda stored in the runner under
 * its full name; it gets the words after that name, parses them through the runner, then acts on
 * the engine or compares its state. An unusable word, path or component ends in unusable() (status
 * 2), a mismatch in fail() (status 1), and both throw, so nothing after them runs. No handler
 * advances a frame: checks see the state that earlier commands left behind.
 */
#include "app/scenario_physics_commands.h"

#include <cmath>
#include <cstdint>
#include <sstream>

#include "app/scenario_format.h"
#include "app/scenario_runner.h"
#include "platform/anim/animator.h"
#include "platform/app/log.h"
#include "platform/camera/camera.h"
#include "platform/engine.h"
#include "platform/input/input.h"
#include "platform/packages/minimap.h"
#include "platform/packages/touch_controls.h"
#include "platform/packages/vehicle_controller.h"
#include "platform/physics/collider.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/rigid_body.h"
#include "platform/scene/game_object.h"
#include "platform/scene/object_path.h"

namespace app {

namespace {

using Args = ScenarioRunner::Args;

// Fetches component T of the object at path or stops the run, so callers can use the reference
// unchecked. A missing object already stops inside object(), and unusable() throws, so t is not
// null at the return.
template <class T>
T& need(ScenarioRunner& r, const std::string& path) {
    T* t = r.object(path).getComponent<T>();
    if (!t) r.unusable(std::string("no ") + T::kTypeName + " on " + path);
    return *t;
}

// Turns a LAYERS word into a bit mask: "all", "default" or comma-separated numbers. "0,3" is split
// into "0" and "3" and their layer bits are or-ed together, so a repeated layer changes nothing.
// An empty item, as in "1,,2", is refused by integer().
std::uint32_t layerMask(ScenarioRunner& r, const std::string& word) {
    if (word == "all") return tl::kAllLayers;
    if (word == "default") return tl::kDefaultRaycastLayers;
    std::uint32_t mask = 0;
    std::stringstream in(word);
    std::string item;
    while (std::getline(in, item, ',')) {
        long layer = r.integer(item);
        // Checked while the value is still a long, before the cast to int and the bit lookup; the
        // mask has 32 bits, one for each layer.
        if (layer < 0 || layer > 31) r.unusable("no layer " + item + " (layers are 0..31)");
        mask |= tl::layerBit(static_cast<int>(layer));
    }
    if (!mask) r.unusable("\"" + word + "\" names no layer");
    return mask;
}

// The words for no limit are matched first because number() accepts finite values only and would
// refuse "inf".
float maxDistance(ScenarioRunner& r, const std::string& word) {
    if (word == "inf" || word == "unlimited") return tl::kUnlimited;
    double d = r.number(word);
    if (d <= 0.0) r.unusable("a ray's length must be above 0");
    return static_cast<float>(d);
}

// Compares a hit with PATH|none.
void checkHit(ScenarioRunner& r, const std::string& what, bool hit, const tl::RaycastHit& h,
              const std::string& want) {
    std::string got = hit ? tl::pathOf(h.gameObject()) + " at " + formatVec(h.point) : "no hit";
    if (want == "none") {
        if (hit) r.fail(what + " to hit nothing", got);
        return;
    }
    // Looked up even when the ray missed, so a mistyped path counts as an unusable scenario (2),
    // not as a failed expectation (1). Objects are compared by address: a hit reported on a child
    // of the target fails.
    tl::GameObject& target = r.object(want);
    if (!hit || &h.gameObject() != &target) r.fail(what + " to hit " + want, got);
}

// Both ends belong to the range: with 2 and 5, a value of 5 passes and 5.1 fails. The message
// shows the bounds as the scenario wrote them.
void inRange(ScenarioRunner& r, const std::string& what, double got, const std::string& lo,
             const std::string& hi) {
    double min = r.number(lo), max = r.number(hi);
    if (got < min || got > max) r.fail(what + " in " + lo + ".." + hi, formatNumber(got));
}

std::string reportLine(const tl::ContactEvent& e) {
    // A trigger's path comes first; otherwise the two in the order they were made.
    const tl::Collider* first = e.a;
    const tl::Collider* second = e.b;
    // Only the local pointers trade places, the event stays as it was. A scenario can thus expect
    // the same text whichever of the two the event lists first.
    if (!e.a->isTrigger && e.b->isTrigger) std::swap(first, second);
    const char* what = e.kind == tl::ContactKind::TriggerEntered ? "trigger entered "
                       : e.kind == tl::ContactKind::TriggerLeft  ? "trigger left "
                                                                 : "collision began ";
    return what + tl::pathOf(first->gameObject()) + " " + tl::pathOf(second->gameObject());
}

void physicsCommands(ScenarioRunner& r) {
    r.addCommand("physics-log", [](ScenarioRunner& r, const Args& a) {
        r.needArgs(a, 1, 1, "physics-log true|false");
        tl::Engine& e = r.engine();
        if (r.boolean(a[0])) {
            // The observer stays installed after this handler returns, so it captures the Log
            // pointer by value and nothing from this call's stack. "physics-log false" takes it
            // out again with a null observer.
            tl::Log* log = &e.log();
            e.physicsWorld().setReportObserver(
                [log](const tl::ContactEvent& ev) { log->write(reportLine(ev)); });
        } else {
            e.physicsWorld().setReportObserver(nullptr);
        }
    });
    r.addCommand("expect velocity", [](ScenarioRunner& r, const Args& a) {
        if (a.size() != 4 && a.size() != 5) r.unusable("usage: expect velocity PATH X Y Z [TOL]");
        auto& body = need<tl::RigidBody>(r, a[0]);
        tl::Vec3 want(r.number(a[1]), r.number(a[2]), r.number(a[3]));
        double tol = a.size() == 5 ? r.tolerance(a[4]) : 0.01;
        tl::Vec3 got = body.velocity();
        // Each axis is compared on its own, not the length of the difference: wanting (0, 0, 5)
        // with tolerance 0.01, a velocity of (0, 0, 5.02) fails on z because 0.02 is more than
        // 0.01.
        for (int i = 0; i < 3; ++i)
            if (std::abs(got[i] - want[i]) > tol)
                r.fail("velocity " + formatVec(want) + " of " + a[0], formatVec(got));
    });
    r.addCommand("expect speed", [](ScenarioRunner& r, const Args& a) {
        r.needArgs(a, 3, 3, "expect speed PATH MIN MAX");
        auto& body = need<tl::RigidBody>(r, a[0]);
        inRange(r, "speed of " + a[0], glm::length(body.velocity()), a[1], a[2]);
    });
    r.addCommand("expect overlap", [](ScenarioRunner& r, const Args& a) {
        r.needArgs(a, 3, 3, "expect overlap PATH PATH true|false");
        bool want = r.boolean(a[2]);
        tl::GameObject& x = r.object(a[0]);
        tl::GameObject& y = r.object(a[1]);
        bool got = false;
        // Tries each collider of x against each collider of y; one touching pair is enough. Other
        // components drop out through the dynamic_cast, so an object without colliders counts as
        // not in contact.
        for (const auto& cx : x.components())
            for (const auto& cy : y.components()) {
                auto* p = dynamic_cast<tl::Collider*>(cx.get());
                auto* q = dynamic_cast<tl::Collider*>(cy.get());
                if (p && q && r.engine().physicsWorld().touching(*p, *q)) got = true;
            }
        if (got != want)
            r.fail(a[0] + " and " + a[1] + " in contact " + boolText(want), boolText(got));
    });
    r.addCommand("expect ray", [](ScenarioRunner& r, const Args& a) {
        if (a.size() < 7 || a.size() > 9)
            r.unusable("usage: expect ray X Y Z DX DY DZ PATH|none [MAXDIST|inf [LAYERS]]");
        auto f = [&](std::size_t i) { return static_cast<float>(r.number(a[i])); };
        // Optional words go by position, so LAYERS needs a MAXDIST before it; "inf" fills that
        // place without limiting the ray.
        float dist = a.size() > 7 ? maxDistance(r, a[7]) : tl::kUnlimited;
        std::uint32_t mask = a.size() > 8 ? layerMask(r, a[8]) : tl::kDefaultRaycastLayers;
        tl::RaycastHit hit;
        bool got = r.engine().physicsWorld().raycast({f(0), f(1), f(2)}, {f(3), f(4), f(5)}, hit,
                                                     dist, mask);
        checkHit(r, "the ray", got, hit, a[6]);
    });
    r.addCommand("expect screen-ray", [](ScenarioRunner& r, const Args& a) {
        r.needArgs(a, 3, 4, "expect screen-ray X Y PATH|none [LAYERS]");
        tl::Camera* camera = tl::Camera::main();
        // The ray is built from the camera, so its absence makes the line unusable, while "expect
        // main-camera" treats it as a possible answer.
        if (!camera) r.unusable("no camera is running");
        std::uint32_t mask = a.size() > 3 ? layerMask(r, a[3]) : tl::kDefaultRaycastLayers;
        tl::Ray ray = camera->screenPointToRay(
            {static_cast<float>(r.number(a[0])), static_cast<float>(r.number(a[1]))});
        tl::RaycastHit hit;
        bool got = r.engine().physicsWorld().raycast(ray, hit, tl::kUnlimited, mask);
        checkHit(r, "the ray through (" + a[0] + ", " + a[1] + ")", got, hit, a[2]);
    });
    r.addCommand("expect main-camera", [](ScenarioRunner& r, const Args& a) {
        r.needArgs(a, 1, 1, "expect main-camera PATH|none");
        tl::Camera* camera = tl::Camera::main();
        std::string got = camera ? tl::pathOf(camera->gameObject()) : "none";
        if (a[0] == "none") {
            if (camera) r.fail("no main camera", got);
            return;
        }
        // Without a camera the || stops before object() is called, so this is a failed expectation
        // even if the path names nothing.
        if (!camera || &camera->gameObject() != &r.object(a[0])) r.fail("main camera " + a[0], got);
    });
}

void vehicleCommands(ScenarioRunner& r) {
    r.addCommand("expect can-control", [](ScenarioRunner& r, const Args& a) {
        r.needArgs(a, 2, 2, "expect can-control PATH true|false");
        bool want = r.boolean(a[1]);
        bool got = need<tl::VehicleController>(r, a[0]).canControl;
        if (got != want) r.fail("can-control of " + a[0] + " " + boolText(want), boolText(got));
    });
    r.addCommand("expect forward-speed", [](ScenarioRunner& r, const Args& a) {
        r.needArgs(a, 3, 3, "expect forward-speed PATH MIN MAX");
        auto& v = need<tl::VehicleController>(r, a[0]);
        inRange(r, "forward speed of " + a[0], v.forwardSpeed(), a[1], a[2]);
    });
}

void animationAndControlCommands(ScenarioRunner& r) {
    r.addCommand("expect animator-state", [](ScenarioRunner& r, const Args& a) {
        r.needArgs(a, 2, 2, "expect animator-state PATH STATE");
        const std::string& got = need<tl::Animator>(r, a[0]).currentState();
        if (got != a[1])
            r.fail("animator state \"" + a[1] + "\"", got.empty() ? "no state" : "\"" + got + "\"");
    });
    r.addCommand("animator-set", [](ScenarioRunner& r, const Args& a) {
        r.needArgs(a, 3, 3, "animator-set PATH PARAM true|false");
        need<tl::Animator>(r, a[0]).setBool(a[1], r.boolean(a[2]));
    });
    r.addCommand("animator-trigger", [](ScenarioRunner& r, const Args& a) {
        r.needArgs(a, 2, 2, "animator-trigger PATH PARAM");
        need<tl::Animator>(r, a[0]).setTrigger(a[1]);
    });
    r.addCommand("expect axis", [](ScenarioRunner& r, const Args& a) {
        r.needArgs(a, 2, 3, "expect axis NAME VALUE [TOL]");
        double want = r.number(a[1]);
        double tol = a.size() == 3 ? r.tolerance(a[2]) : 1e-4;
        double got = r.engine().input().axis(a[0]);
        if (std::abs(got - want) > tol)
            r.fail("axis " + a[0] + " " + formatNumber(want), formatNumber(got));
    });
    r.addCommand("stick", [](ScenarioRunner& r, const Args& a) {
        r.needArgs(a, 2, 3, "stick PATH X Y | stick PATH release");
        auto& stick = need<tl::TouchStick>(r, a[0]);
        if (a.size() == 2) {
            // needArgs lets two words through, but just the release form has two, so "stick PATH
            // 0.5" with its Y left out gets the usage text here.
            if (a[1] != "release") r.unusable("usage: stick PATH X Y | stick PATH release");
            stick.release();
            return;
        }
        stick.hold({static_cast<float>(r.number(a[1])), static_cast<float>(r.number(a[2]))});
    });
    r.addCommand("expect minimap", [](ScenarioRunner& r, const Args& a) {
        r.needArgs(a, 3, 4, "expect minimap PATH X Y [TOL]");
        auto& map = need<tl::Minimap>(r, a[0]);
        double tol = a.size() == 4 ? r.tolerance(a[3]) : 1e-3;
        tl::Vec2 got = map.targetOnMap();
        // X and Y each have to lie within tol of the wanted position.
        if (std::abs(got.x - r.number(a[1])) > tol || std::abs(got.y - r.number(a[2])) > tol)
            r.fail("the minimap's target at (" + a[1] + ", " + a[2] + ")",
                   "(" + formatNumber(got.x) + ", " + formatNumber(got.y) + ")");
    });
}

}  // namespace

// The three calls can go in any order while their command names differ: addCommand() lets a later
// handler replace an earlier one of the same name.
void addPhysicsScenarioCommands(ScenarioRunner& r) {
    physicsCommands(r);
    vehicleCommands(r);
    animationAndControlCommands(r);
}

}  // namespace app
