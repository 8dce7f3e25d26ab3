/*
 * Registers the general commands of a scenario script and, through the other add functions, those
 * for ads, audio, physics and the bot. A handler gets the words after the command's name, checks
 * their number and form, then changes the engine, runs frames or compares engine state with what
 * was expected. A command that cannot be carried out goes to r.unusable and an unmet expectation
 * to r.fail; the handlers carry on as if neither returns, so both must leave the handler. A click,
 * press or release is only queued and reaches its button in a frame run by a later command.
 */
#include "app/scenario_commands.h"

#include <algorithm>
#include <cmath>
#include <sstream>

#include "app/field_text.h"
#include "app/scenario_ads_commands.h"
#include "app/scenario_audio_commands.h"
#include "app/scenario_bot_commands.h"
#include "app/scenario_format.h"
#include "app/scenario_physics_commands.h"
#include "app/scenario_runner.h"
#include "platform/anim/animator.h"
#include "platform/app/app_services.h"
#include "platform/app/log.h"
#include "platform/audio/audio.h"
#include "platform/engine.h"
#include "platform/input/input.h"
#include "platform/scene/component_registry.h"
#include "platform/scene/object_path.h"
#include "platform/scene/scene_manager.h"
#include "platform/store/settings_store.h"
#include "platform/time/clock.h"
#include "platform/ui/ui_events.h"
#include "platform/ui/widgets.h"

namespace app {

namespace {

using Args = ScenarioRunner::Args;

// Frames in a row without game time passing before a hold gives up (10 s at 60 frames/s).
constexpr long kStillFrames = 600;

// A world position, the usual subject of pose expectations.
tl::Vec3 worldPosition(ScenarioRunner& r, const std::string& path) {
    return r.object(path).transform().position();
}

// Commands that load scenes and let time pass. The three loads run one frame each before they
// return; frame-time only changes the step that later frames use.
void flowCommands(ScenarioRunner& r) {
    r.addCommand("start", [](ScenarioRunner& r, const Args& a) {
        r.needArgs(a, 0, 0, "start");
        tl::SceneManager& scenes = r.engine().scenes();
        if (scenes.buildOrder().empty()) r.unusable("the build order is empty or unreadable");
        // loadScene only records the request. Applying it here, before a frame runs, lets a failed
        // load be reported at once, and the dereference of lastError relies on a failed load
        // having set it.
        scenes.loadScene(0);
        if (!scenes.applyPendingLoad()) r.unusable(*scenes.lastError());
        r.runFrames(1);
    });
    r.addCommand("load", [](ScenarioRunner& r, const Args& a) {
        r.needArgs(a, 1, 1, "load NAME");
        tl::SceneManager& scenes = r.engine().scenes();
        if (scenes.buildIndexOf(a[0]) < 0)
            r.unusable("no scene " + inQuotes(a[0]) + " in the build order");
        scenes.loadScene(a[0]);
        // Unlike start, this leaves the pending load to the frame, which is why lastError is read
        // after it and not before.
        r.runFrames(1);
        if (scenes.lastError()) r.unusable(*scenes.lastError());
    });
    r.addCommand("load-file", [](ScenarioRunner& r, const Args& a) {
        r.needArgs(a, 1, 1, "load-file PATH");
        // A relative path is joined to the scenario's folder; an absolute one replaces it, which
        // is how operator/ of std::filesystem::path works.
        std::filesystem::path file = r.scenarioDir() / a[0];
        if (!r.engine().scenes().loadFileNow(file)) r.unusable(*r.engine().scenes().lastError());
        r.runFrames(1);
    });
    r.addCommand("frame-time", [](ScenarioRunner& r, const Args& a) {
        r.needArgs(a, 1, 1, "frame-time SECONDS");
        double s = r.number(a[0]);
        // wait and hold divide by the frame time, so zero must not get past this point.
        if (s <= 0.0) r.unusable("the frame time must be above 0");
        r.setFrameTime(s);
    });
    r.addCommand("frames", [](ScenarioRunner& r, const Args& a) {
        r.needArgs(a, 1, 1, "frames N");
        long n = r.integer(a[0]);
        if (n < 0) r.unusable("the number of frames cannot be negative");
        if (n > kMaxFramesPerCommand)
            r.unusable("at most " + std::to_string(kMaxFramesPerCommand) +
                       " frames in one command, not " + a[0]);
        r.runFrames(n);
    });
    r.addCommand("wait", [](ScenarioRunner& r, const Args& a) {
        r.needArgs(a, 1, 1, "wait SECONDS");
        double s = r.number(a[0]);
        if (s < 0.0) r.unusable("cannot wait a negative time");
        // Frames until at least s unscaled seconds have passed; the tolerance keeps 1 s at
        // 1/60 s frames at exactly 60 frames.
        const double frames = std::ceil(s / r.frameTime() - 1e-9);
        // Written as a negated <= so that NaN is refused too; a plain > would let it through to
        // the cast. A wait between two frame counts is rounded up: 0.06 s at 0.025 s a frame is
        // 2.4 and runs 3 frames, while a wait of 0 runs none.
        if (!(frames <= static_cast<double>(kMaxFramesPerCommand)))
            r.unusable("a wait of " + a[0] + " s is more than " +
                       std::to_string(kMaxFramesPerCommand) + " frames of " +
                       formatNumber(r.frameTime()) + " s");
        r.runFrames(static_cast<long>(frames));
    });
}

void inputCommands(ScenarioRunner& r) {
    r.addCommand("axis", [](ScenarioRunner& r, const Args& a) {
        r.needArgs(a, 2, 2, "axis NAME VALUE");
        r.engine().input().setAxis(a[0], static_cast<float>(r.number(a[1])));
    });
    r.addCommand("key", [](ScenarioRunner& r, const Args& a) {
        r.needArgs(a, 2, 2, "key CODE down|up");
        long code = r.integer(a[0]);
        // Valid codes run from 0 up to, but not including, kMaxKey. The check comes before the
        // cast to int, which could turn a large number into some valid code.
        if (code < 0 || code >= tl::keys::kMaxKey) r.unusable("no key " + a[0]);
        if (a[1] == "down")
            r.engine().input().pressKey(static_cast<int>(code));
        else if (a[1] == "up")
            r.engine().input().releaseKey(static_cast<int>(code));
        else
            r.unusable("usage: key CODE down|up");
    });
    // Builds the handler shared by click, press and release, which differ only in event kind and
    // usage text. Both are captured by value because the handler outlives this call; usage can
    // stay a bare pointer since the callers pass string literals.
    auto uiPress = [](tl::UiEvents::Kind kind, const char* usage) {
        return [kind, usage](ScenarioRunner& r, const Args& a) {
            r.needArgs(a, 1, 1, usage);
            r.engine().ui().queue(kind, r.object(a[0]));
        };
    };
    r.addCommand("click", uiPress(tl::UiEvents::Kind::Click, "click PATH"));
    r.addCommand("press", uiPress(tl::UiEvents::Kind::PointerDown, "press PATH"));
    r.addCommand("release", uiPress(tl::UiEvents::Kind::PointerUp, "release PATH"));
    r.addCommand("hold", [](ScenarioRunner& r, const Args& a) {
        r.needArgs(a, 2, 2, "hold PATH SECONDS");
        tl::GameObject& button = r.object(a[0]);
        double seconds = r.number(a[1]);
        if (seconds <= 0.0) r.unusable("a hold lasts more than 0 seconds");
        // This limit counts as if game time moved as fast as frame time. At a time scale of 0.5
        // the loop below needs about twice as many frames, and there only the check for time
        // standing still or a quit request cuts it short.
        if (seconds / r.frameTime() > static_cast<double>(kMaxFramesPerCommand))
            r.unusable("a hold of " + a[1] + " s is more than " +
                       std::to_string(kMaxFramesPerCommand) + " frames");
        tl::Engine& e = r.engine();
        e.ui().queue(tl::UiEvents::Kind::PointerDown, button);
        // Whole frames until the game time has passed; the press reaches the button in the
        // first, and the game sees it held from the second to the one the release reaches.
        const double start = e.clock().time();
        double before = start;
        long still = 0;
        // A hold of 0.05 s with frames of 1/60 s at time scale 1 runs three frames here, and the
        // release adds a fourth. The 1e-9 keeps rounding in the summed clock from costing one
        // more.
        while (e.clock().time() - start < seconds - 1e-9 && !e.app().quitRequested()) {
            r.runFrames(1);
            // A frame that moves the clock resets the count, so a short pause in the game is
            // tolerated and only an unbroken run of kStillFrames ends the hold.
            still = e.clock().time() > before ? 0 : still + 1;
            before = e.clock().time();
            if (still >= kStillFrames)
                r.unusable("game time stood still during the hold (time scale " +
                           formatNumber(e.clock().timeScale()) + ")");
        }
        // Its scene may have gone meanwhile; only the button pressed is released.
        if (r.findObject(a[0]) == &button) e.ui().queue(tl::UiEvents::Kind::PointerUp, button);
        // Delivers the release before the command ends, so the next command already finds the
        // button let go.
        r.runFrames(1);
    });
    r.addCommand("slider", [](ScenarioRunner& r, const Args& a) {
        r.needArgs(a, 2, 2, "slider PATH VALUE");
        auto* s = r.object(a[0]).getComponent<tl::Slider>();
        if (!s) r.unusable("no Slider on " + a[0]);
        // Acts on the widget directly and not through the event queue, so no frame is needed for
        // the value to be set.
        s->setValue(static_cast<float>(r.number(a[1])));
    });
    r.addCommand("tap", [](ScenarioRunner& r, const Args& a) {
        r.needArgs(a, 2, 2, "tap X Y");
        tl::Input& in = r.engine().input();
        // Press and release are both given before a frame runs, so the whole tap is input for the
        // same frame.
        in.pressPointer({static_cast<float>(r.number(a[0])), static_cast<float>(r.number(a[1]))});
        in.releasePointer();
    });
}

void stateCommands(ScenarioRunner& r) {
    r.addCommand("set", [](ScenarioRunner& r, const Args& a) {
        // There is no upper limit on the words, as a value may take several. All from the fourth
        // on go to setFieldFromWords, and an error text coming back makes the command unusable.
        if (a.size() < 4) r.unusable("usage: set PATH COMPONENT FIELD VALUE...");
        tl::Component& c = r.component(a[0], a[1]);
        Args value(a.begin() + 3, a.end());
        if (auto error = setFieldFromWords(r, c, a[2], value)) r.unusable(*error);
    });
    r.addCommand("call", [](ScenarioRunner& r, const Args& a) {
        r.needArgs(a, 3, 4, "call PATH COMPONENT OPERATION [INT]");
        tl::Component& c = r.component(a[0], a[1]);
        const tl::OperationDesc* op = c.type().operation(a[2]);
        if (!op) r.unusable(a[1] + " has no operation " + inQuotes(a[2]));
        // Compares two booleans: whether the operation wants an integer and whether the script
        // gave one. A missing argument and a surplus one are thus both refused.
        if (op->takesInt != (a.size() == 4))
            r.unusable(a[2] + (op->takesInt ? " takes one integer" : " takes no argument"));
        long arg = a.size() == 4 ? r.integer(a[3]) : 0;
        // Checked while still a long, because the cast below would silently change a number out of
        // range. Without a fourth word arg is 0 and passes, so the message reads a[3] only when it
        // exists.
        if (arg < INT32_MIN || arg > INT32_MAX) r.unusable(a[3] + " is not a 32-bit integer");
        op->call(c, static_cast<std::int32_t>(arg));
    });
    r.addCommand("place", [](ScenarioRunner& r, const Args& a) {
        // needArgs takes a range and would accept five or six words, that is a rotation given only
        // in part.
        if (a.size() != 4 && a.size() != 7) r.unusable("usage: place PATH X Y Z [RX RY RZ]");
        tl::Transform& t = r.object(a[0]).transform();
        auto f = [&](std::size_t i) { return static_cast<float>(r.number(a[i])); };
        t.setPosition({f(1), f(2), f(3)});
        // Without the three angles the object's rotation is left alone.
        if (a.size() == 7) t.setEulerAngles({f(4), f(5), f(6)});
    });
    r.addCommand("activate", [](ScenarioRunner& r, const Args& a) {
        r.needArgs(a, 2, 2, "activate PATH true|false");
        bool on = r.boolean(a[1]);
        r.object(a[0]).setActive(on);
    });
    r.addCommand("prefs set", [](ScenarioRunner& r, const Args& a) {
        r.needArgs(a, 2, 2, "prefs set KEY INT");
        long v = r.integer(a[1]);
        if (v < INT32_MIN || v > INT32_MAX) r.unusable(a[1] + " is not a 32-bit integer");
        // Flushed straight away, so that the value does not depend on a later save if the scenario
        // ends here. prefs clear does the same.
        r.engine().store().setInt(a[0], static_cast<std::int32_t>(v));
        r.engine().store().flush();
    });
    r.addCommand("prefs clear", [](ScenarioRunner& r, const Args& a) {
        r.needArgs(a, 0, 0, "prefs clear");
        r.engine().store().deleteAll();
        r.engine().store().flush();
    });
    r.addCommand("mark", [](ScenarioRunner& r, const Args& a) {
        r.needArgs(a, 0, 0, "mark");
        // Both marks are set together, so the log and the sound expectations cover the same
        // stretch of the scenario.
        r.engine().log().mark();
        r.engine().audio().mark();
    });
}

// Checks on the log lines since the last mark. None of them sets a new mark, so several can look
// at the same stretch, and a line goes on counting until the script marks again.
void logExpectations(ScenarioRunner& r) {
    r.addCommand("expect log", [](ScenarioRunner& r, const Args& a) {
        r.needArgs(a, 1, 1, "expect log \"TEXT\"");
        if (!r.engine().log().containsSinceMark(a[0]))
            r.fail("log line " + inQuotes(a[0]), "no such line since the last mark");
    });
    r.addCommand("expect no-log", [](ScenarioRunner& r, const Args& a) {
        r.needArgs(a, 1, 1, "expect no-log \"TEXT\"");
        std::size_t n = r.engine().log().countSinceMark(a[0]);
        if (n != 0) r.fail("no log line " + inQuotes(a[0]), std::to_string(n) + " such lines");
    });
    r.addCommand("expect log-count", [](ScenarioRunner& r, const Args& a) {
        r.needArgs(a, 2, 2, "expect log-count \"TEXT\" N");
        long want = r.integer(a[1]);
        std::size_t n = r.engine().log().countSinceMark(a[0]);
        // The count must be exact: two such lines fail an expected 1. With N at 0 this asks the
        // same as no-log.
        if (static_cast<long>(n) != want)
            r.fail(std::to_string(want) + " log lines " + inQuotes(a[0]), std::to_string(n));
    });
    r.addCommand("expect log-order", [](ScenarioRunner& r, const Args& a) {
        if (a.empty()) r.unusable("usage: expect log-order \"A\" \"B\" ...");
        const tl::Log& log = r.engine().log();
        // An index into all the lines, not just those since the mark; starting at the mark keeps
        // older lines from matching.
        std::size_t at = log.markIndex();
        for (const std::string& want : a) {
            // The text must equal the whole line, but other lines may lie between the matches.
            // With A, X, B in the log, the order A B passes; B A fails, because the search for A
            // starts after B.
            auto it = std::find(log.lines().begin() + static_cast<std::ptrdiff_t>(at),
                                log.lines().end(), want);
            if (it == log.lines().end())
                r.fail("log line " + inQuotes(want) + " in order",
                       "no such line after the ones before it");
            // One past the match, so a line cannot serve twice: asking for A A needs two such
            // lines. After a match on the last line the next search has nothing to cover and
            // fails.
            at = static_cast<std::size_t>(it - log.lines().begin()) + 1;
        }
    });
}

void objectExpectations(ScenarioRunner& r) {
    r.addCommand("expect active", [](ScenarioRunner& r, const Args& a) {
        r.needArgs(a, 2, 2, "expect active PATH true|false");
        bool want = r.boolean(a[1]);
        std::string error;
        // findObject is used here, not object, so that a missing object is a failed expectation,
        // even when false was wanted, and the lookup's error is shown as what was found.
        tl::GameObject* o = r.findObject(a[0], &error);
        if (!o) r.fail(a[0] + " active " + boolText(want), error);
        if (o->activeSelf() != want)
            r.fail(a[0] + " active " + boolText(want), boolText(o->activeSelf()));
    });
    r.addCommand("expect exists", [](ScenarioRunner& r, const Args& a) {
        r.needArgs(a, 2, 2, "expect exists PATH true|false");
        bool want = r.boolean(a[1]);
        // A path that leads nowhere is an ordinary answer here, so no error text is asked for.
        bool has = r.findObject(a[0]) != nullptr;
        if (has != want) r.fail(a[0] + " exists " + boolText(want), boolText(has));
    });
    r.addCommand("expect enabled", [](ScenarioRunner& r, const Args& a) {
        r.needArgs(a, 3, 3, "expect enabled PATH COMPONENT true|false");
        bool want = r.boolean(a[2]);
        tl::Component& c = r.component(a[0], a[1]);
        if (c.enabled() != want)
            r.fail(a[1] + " on " + a[0] + " enabled " + boolText(want), boolText(c.enabled()));
    });
    r.addCommand("expect field", [](ScenarioRunner& r, const Args& a) {
        if (a.size() < 4) r.unusable("usage: expect field PATH COMPONENT FIELD VALUE [TOL]");
        tl::Component& c = r.component(a[0], a[1]);
        Args rest(a.begin() + 3, a.end());
        // A mismatch is a pair of texts, the expected value and then the actual one; an empty
        // result means the field matches. The words may end with a tolerance, and telling it from
        // the value is left to compareFieldWithWords.
        if (auto mismatch = compareFieldWithWords(r, c, a[2], rest))
            r.fail(a[1] + "." + a[2] + " " + mismatch->first, mismatch->second);
    });
    // Makes the handler for a world or a local position. Only the value read and the wording
    // differ, so both keep the same default tolerance.
    auto positionCheck = [](bool world) {
        return [world](ScenarioRunner& r, const Args& a) {
            if (a.size() != 4 && a.size() != 5)
                r.unusable(world ? "usage: expect position PATH X Y Z [TOL]"
                                 : "usage: expect local-position PATH X Y Z [TOL]");
            tl::Transform& t = r.object(a[0]).transform();
            tl::Vec3 want(r.number(a[1]), r.number(a[2]), r.number(a[3]));
            double tol = a.size() == 5 ? r.tolerance(a[4]) : 1e-4;
            tl::Vec3 got = world ? t.position() : t.localPosition();
            // The tolerance holds for each axis by itself and is not a distance. With a tolerance
            // of 0.1, being 0.09 off on all three axes passes, although the point is about 0.156
            // away.
            for (int i = 0; i < 3; ++i)
                if (std::abs(got[i] - want[i]) > tol)
                    r.fail(
                        (world ? "position " : "local position ") + formatVec(want) + " of " + a[0],
                        formatVec(got));
        };
    };
    r.addCommand("expect position", positionCheck(true));
    r.addCommand("expect local-position", positionCheck(false));
    r.addCommand("expect euler", [](ScenarioRunner& r, const Args& a) {
        if (a.size() != 4 && a.size() != 5) r.unusable("usage: expect euler PATH X Y Z [TOL]");
        tl::Transform& t = r.object(a[0]).transform();
        tl::Vec3 want(r.number(a[1]), r.number(a[2]), r.number(a[3]));
        double tol = a.size() == 5 ? r.tolerance(a[4]) : 1e-4;
        tl::Vec3 got = t.localEulerAngles();
        // Angles go through deltaAngle because one direction can be written as -10 or as 350, and
        // a plain difference would make that 360.
        for (int i = 0; i < 3; ++i)
            if (std::abs(tl::deltaAngle(got[i], want[i])) > tol)
                r.fail("local Euler angles " + formatVec(want) + " of " + a[0], formatVec(got));
    });
    r.addCommand("expect angle", [](ScenarioRunner& r, const Args& a) {
        r.needArgs(a, 3, 4, "expect angle PATH x|y|z VALUE [TOL]");
        tl::Transform& t = r.object(a[0]).transform();
        static const std::string kAxes = "xyz";
        // find gives 0 for x up to 2 for z, which is also the index into the angles below. The
        // length is checked first because only the first letter is looked up, so xy would pass as
        // x.
        std::size_t axis = a[1].size() == 1 ? kAxes.find(a[1][0]) : std::string::npos;
        if (axis == std::string::npos) r.unusable("no axis " + inQuotes(a[1]) + " (x, y or z)");
        double want = r.number(a[2]);
        // The measured angle is folded into this span, so a wanted 350 could not match. It is
        // refused with a message, and the script has to say -10.
        if (want < -180.0 || want > 180.0)
            r.unusable("an angle read this way lies in -180..180, not " + a[2]);
        double tol = a.size() == 4 ? r.tolerance(a[3]) : 1e-3;
        // As game code limits a joint: the Euler angle in 0..360, less 360 above 180.
        double got = t.localEulerAngles()[static_cast<int>(axis)];
        // So 350 becomes -10 and 190 becomes -170, while exactly 180 stays as it is.
        if (got > 180.0) got -= 360.0;
        if (std::abs(got - want) > tol)
            r.fail("local " + a[1] + " angle " + formatNumber(want) + " of " + a[0],
                   formatNumber(got));
    });
    // Makes the handler for near and for distance. Near is treated as a range from 0 to its single
    // number, so both share the checks and the measuring.
    auto distanceCheck = [](bool range) {
        return [range](ScenarioRunner& r, const Args& a) {
            if (range)
                r.needArgs(a, 4, 4, "expect distance PATH PATH MIN MAX");
            else
                r.needArgs(a, 3, 3, "expect near PATH PATH DISTANCE");
            double lo = range ? r.number(a[2]) : 0.0;
            double hi = r.number(a[range ? 3 : 2]);
            if (lo < 0.0 || hi < 0.0) r.unusable("a distance cannot be negative");
            // Only the range form can get in here: near has lo at 0, and a negative hi was refused
            // above. This matters because near has no a[3] for the message.
            if (hi < lo) r.unusable("the range " + a[2] + ".." + a[3] + " is empty");
            double got = glm::length(worldPosition(r, a[0]) - worldPosition(r, a[1]));
            // Both ends belong to the range: for 2 5, distances of exactly 2 and exactly 5 pass.
            if (got < lo || got > hi)
                r.fail(a[0] + " and " + a[1] +
                           (range ? " " + a[2] + ".." + a[3] : " within " + a[2]) + " apart",
                       formatNumber(got));
        };
    };
    r.addCommand("expect near", distanceCheck(false));
    r.addCommand("expect distance", distanceCheck(true));
    r.addCommand("expect parent", [](ScenarioRunner& r, const Args& a) {
        r.needArgs(a, 2, 2, "expect parent PATH PARENT_PATH|none");
        tl::Transform* parent = r.object(a[0]).transform().parent();
        std::string got = parent ? tl::pathOf(parent->gameObject()) : "none";
        // The word none is handled before a lookup, so it is never taken for a path.
        if (a[1] == "none") {
            if (parent) r.fail(a[0] + " without a parent", got);
            return;
        }
        // Objects are compared by address, so the spelling of the path does not matter. Without a
        // parent the test stops early, a[1] is not looked up, and the failure shows none.
        if (!parent || &parent->gameObject() != &r.object(a[1]))
            r.fail("parent " + a[1] + " of " + a[0], got);
    });
    r.addCommand("expect text", [](ScenarioRunner& r, const Args& a) {
        r.needArgs(a, 2, 2, "expect text PATH \"TEXT\"");
        auto* label = r.object(a[0]).getComponent<tl::Label>();
        if (!label) r.unusable("no Label on " + a[0]);
        // The whole text must match, case and spaces included. The quotes in the message make a
        // stray space at either end visible.
        if (label->text != a[1]) r.fail("text " + inQuotes(a[1]), inQuotes(label->text));
    });
    r.addCommand("expect animator", [](ScenarioRunner& r, const Args& a) {
        r.needArgs(a, 3, 3, "expect animator PATH PARAM true|false");
        bool want = r.boolean(a[2]);
        auto* animator = r.object(a[0]).getComponent<tl::Animator>();
        if (!animator) r.unusable("no Animator on " + a[0]);
        bool got = animator->getBool(a[1]);
        if (got != want) r.fail("animator " + a[1] + " " + boolText(want), boolText(got));
    });
}

// Checks on state of the engine as a whole and not of one object, read as it is when the command
// runs, with no frame in between.
void appExpectations(ScenarioRunner& r) {
    r.addCommand("expect scene", [](ScenarioRunner& r, const Args& a) {
        r.needArgs(a, 1, 1, "expect scene NAME");
        const std::string& got = r.engine().scenes().activeSceneName();
        if (got != a[0])
            r.fail("scene " + inQuotes(a[0]), got.empty() ? "no scene" : inQuotes(got));
    });
    r.addCommand("expect time-scale", [](ScenarioRunner& r, const Args& a) {
        r.needArgs(a, 1, 1, "expect time-scale V");
        double want = r.number(a[0]);
        double got = r.engine().clock().timeScale();
        // The small tolerance absorbs rounding between the number parsed from the script and the
        // one the clock holds.
        if (std::abs(got - want) > 1e-6)
            r.fail("time scale " + formatNumber(want), formatNumber(got));
    });
    r.addCommand("expect prefs", [](ScenarioRunner& r, const Args& a) {
        r.needArgs(a, 2, 2, "expect prefs KEY INT|absent");
        tl::SettingsStore& store = r.engine().store();
        bool has = store.hasKey(a[0]);
        // hasKey is asked first because getInt returns its default of 0 for a missing key, which
        // would look the same as a stored 0.
        std::string got = has ? std::to_string(store.getInt(a[0], 0)) : "absent";
        if (a[1] == "absent") {
            if (has) r.fail(inQuotes(a[0]) + " absent", got);
            return;
        }
        long want = r.integer(a[1]);
        // A missing key fails even when 0 is expected; a script that means a missing key has to
        // write absent.
        if (!has || store.getInt(a[0], 0) != want) r.fail(inQuotes(a[0]) + " = " + a[1], got);
    });
    r.addCommand("expect audio-paused", [](ScenarioRunner& r, const Args& a) {
        r.needArgs(a, 1, 1, "expect audio-paused true|false");
        bool want = r.boolean(a[0]);
        bool got = r.engine().audio().paused();
        if (got != want) r.fail("audio paused " + boolText(want), boolText(got));
    });
    r.addCommand("expect url", [](ScenarioRunner& r, const Args& a) {
        r.needArgs(a, 1, 1, "expect url \"URL\"");
        const std::string& got = r.engine().app().lastOpenedUrl();
        if (got != a[0])
            r.fail("url " + inQuotes(a[0]), got.empty() ? "none opened" : inQuotes(got));
    });
    r.addCommand("expect quit", [](ScenarioRunner& r, const Args& a) {
        r.needArgs(a, 1, 1, "expect quit true|false");
        bool want = r.boolean(a[0]);
        bool got = r.engine().app().quitRequested();
        if (got != want) r.fail("quit " + boolText(want), boolText(got));
    });
}

}  // namespace

// Puts every group on the same runner. The handlers do not capture r from here; each gets the
// runner as an argument when its command is run.
void addScenarioCommands(ScenarioRunner& r) {
    flowCommands(r);
    inputCommands(r);
    stateCommands(r);
    logExpectations(r);
    objectExpectations(r);
    appExpectations(r);
    addAdScenarioCommands(r);
    addAudioScenarioCommands(r);
    addPhysicsScenarioCommands(r);
    addBotScenarioCommands(r);
}

}  // namespace app
