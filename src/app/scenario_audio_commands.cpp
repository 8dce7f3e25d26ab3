/*
 * Adds the commands that check a scenario's sound. The played and not-played checks ask the audio
 * system what it recorded since the last mark, while audible and pitch look at the AudioSource
 * components as they stand at that moment. Those two find their sources by clip name through
 * isSourceOf, which skips destroyed components. No command here runs a frame, so each sees the
 * state that the command before it left.
 */
#include "app/scenario_audio_commands.h"

#include <string>
#include <vector>

#include "app/scenario_format.h"
#include "app/scenario_runner.h"
#include "platform/audio/audio.h"
#include "platform/engine.h"
#include "platform/scene/component_type.h"
#include "platform/scene/game_object.h"
#include "platform/scene/world.h"

namespace app {

namespace {

using Args = ScenarioRunner::Args;

// The type is matched by the address of its descriptor, and this has to come before the
// static_cast, which checks nothing itself.
bool isSourceOf(const tl::Component& c, const std::string& clip) {
    if (&c.type() != &tl::ComponentType::of<tl::AudioSource>() || c.isDestroyed()) return false;
    return static_cast<const tl::AudioSource&>(c).clip == clip;
}

// The sources of `clip` on `o` (an object may carry several sources).
std::vector<const tl::AudioSource*> sourcesOn(const tl::GameObject& o, const std::string& clip) {
    // The pointers are borrowed from the object, in component order, and must not be kept past the
    // current command.
    std::vector<const tl::AudioSource*> out;
    for (const auto& c : o.components())
        if (isSourceOf(*c, clip)) out.push_back(static_cast<const tl::AudioSource*>(c.get()));
    return out;
}

bool playingOn(const tl::GameObject& o, const std::string& clip) {
    if (o.isDestroyed()) return false;
    for (const tl::AudioSource* s : sourcesOn(o, clip))
        if (s->isPlaying()) return true;
    return false;
}

// Whether a source of `clip` (on `only`, or anywhere) can be heard: playing, on a live
// object, the listener not paused.
bool audible(ScenarioRunner& r, const std::string& clip, const tl::GameObject* only) {
    if (r.engine().audio().paused()) return false;
    if (only) return playingOn(*only, clip);
    for (const auto& o : r.engine().world().objects())
        if (playingOn(*o, clip)) return true;
    return false;
}

}  // namespace

void addAudioScenarioCommands(ScenarioRunner& r) {
    r.addCommand("expect played", [](ScenarioRunner& r, const Args& a) {
        r.needArgs(a, 1, 1, "expect played CLIP");
        if (!r.engine().audio().playedSinceMark(a[0]))
            r.fail("clip " + inQuotes(a[0]) + " played", "not played since the last mark");
    });
    r.addCommand("expect not-played", [](ScenarioRunner& r, const Args& a) {
        r.needArgs(a, 1, 1, "expect not-played CLIP");
        if (r.engine().audio().playedSinceMark(a[0]))
            r.fail("clip " + inQuotes(a[0]) + " not played", "played since the last mark");
    });
    r.addCommand("expect audible", [](ScenarioRunner& r, const Args& a) {
        r.needArgs(a, 2, 3, "expect audible [PATH] CLIP true|false");
        const bool onObject = a.size() == 3;
        const tl::GameObject* only = onObject ? &r.object(a[0]) : nullptr;
        // With three words the path comes first and the clip second; with two the clip is first
        // and the whole world is searched.
        const std::string& clip = a[onObject ? 1 : 0];
        const bool want = r.boolean(a.back());
        const bool got = audible(r, clip, only);
        if (got != want)
            r.fail("clip " + inQuotes(clip) + (want ? " audible" : " silent") +
                       (onObject ? " on " + a[0] : ""),
                   got ? "audible" : "silent");
    });
    r.addCommand("expect pitch", [](ScenarioRunner& r, const Args& a) {
        r.needArgs(a, 4, 4, "expect pitch PATH CLIP MIN MAX");
        const tl::GameObject& o = r.object(a[0]);
        const double min = r.number(a[2]), max = r.number(a[3]);
        std::vector<const tl::AudioSource*> sources = sourcesOn(o, a[1]);
        if (sources.empty())
            r.unusable("no audio source of clip " + inQuotes(a[1]) + " on " + a[0]);
        // Only the first matching source is measured when the object has several, and it need not
        // be playing. Both ends of the range pass.
        const double got = sources.front()->pitch;
        if (got < min || got > max)
            r.fail("pitch of " + inQuotes(a[1]) + " in " + a[2] + ".." + a[3], formatNumber(got));
    });
}

}  // namespace app
