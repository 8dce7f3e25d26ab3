/*
 * Runs a state machine over key-framed clips and writes the resulting poses to transforms.
 * Enabling binds the scene data first, sorting keys, converting rotations and resolving clip names
 * to indices, and then enters the starting state. Each update takes at most one transition,
 * advances the state's time and samples the clip at that time. Game code steers it through named
 * bools and triggers, which are kept when the animator is enabled again. The bound tables run
 * parallel to the clips and states, so updates stop when their sizes no longer agree.
 */
#include "platform/anim/animator.h"

#include <algorithm>
#include <cmath>

#include "platform/anim/anim_codecs.h"
#include "platform/app/log.h"
#include "platform/engine_services.h"
#include "platform/scene/game_object.h"
#include "platform/scene/object_path.h"
#include "platform/scene/type_builder.h"
#include "platform/time/clock.h"

namespace tl {

namespace {

// Has static lifetime because currentState returns a reference; a temporary empty string would
// dangle.
const std::string kNoState;

// How far t lies between two key times: 0.6 between 0.4 and 0.8 gives 0.5. Keys with equal times
// give 1 instead of a division by zero.
float keyFraction(float t, float t0, float t1) {
    return t1 > t0 ? (t - t0) / (t1 - t0) : 1.f;
}

// Needs at least one key, sorted by time. Two keys at the same time make a jump: at that very
// moment the search passes both and starts from the later one.
Vec3 sampleVec(const std::vector<AnimationKey>& keys, float t) {
    if (t <= keys.front().time) return keys.front().value;
    for (std::size_t i = 1; i < keys.size(); ++i)
        if (t < keys[i].time)
            return glm::mix(keys[i - 1].value, keys[i].value,
                            keyFraction(t, keys[i - 1].time, keys[i].time));
    return keys.back().value;
}

// Takes q[i] as the rotation of keys[i], so both lists must have the same length and order.
Quat sampleRot(const std::vector<AnimationKey>& keys, const std::vector<Quat>& q, float t) {
    if (t <= keys.front().time) return q.front();
    for (std::size_t i = 1; i < keys.size(); ++i)
        if (t < keys[i].time)
            return slerpShortest(q[i - 1], q[i], keyFraction(t, keys[i - 1].time, keys[i].time));
    return q.back();
}

void sortKeys(std::vector<AnimationKey>& keys) {
    // Stable, so keys that share a time stay in authored order, which decides the two sides of a
    // jump.
    std::stable_sort(keys.begin(), keys.end(),
                     [](const AnimationKey& a, const AnimationKey& b) { return a.time < b.time; });
}

}  // namespace

// An explicit length wins, even when it is shorter than the keys. Otherwise the last key of each
// list is taken as its latest, which relies on the sorting done in bind.
float AnimationClip::duration() const {
    if (length > 0.f) return length;
    float last = 0.f;
    for (const AnimationTrack& t : tracks)
        for (const auto* keys : {&t.position, &t.rotation, &t.scale})
            if (!keys->empty()) last = std::max(last, keys->back().time);
    return last;
}

void Animator::describe(ComponentType& type) {
    TypeBuilder<Animator>(type)
        .field("clips", &Animator::clips)
        .field("states", &Animator::states)
        .field("transitions", &Animator::transitions)
        .field("defaultState", &Animator::defaultState);
}

void Animator::setBool(std::string_view name, bool value) {
    // The map's transparent hash allows a lookup by string_view; a std::string is built only when
    // the name is first stored.
    auto it = bools_.find(name);
    if (it == bools_.end())
        bools_.emplace(std::string(name), value);
    else
        it->second = value;
}

bool Animator::getBool(std::string_view name) const {
    auto it = bools_.find(name);
    return it != bools_.end() && it->second;
}

void Animator::setTrigger(std::string_view name) {
    // A trigger stays set until it is consumed or reset, however many frames that takes. Setting
    // it twice before then still counts once.
    auto it = triggers_.find(name);
    if (it == triggers_.end())
        triggers_.emplace(std::string(name), true);
    else
        it->second = true;
}

void Animator::resetTrigger(std::string_view name) {
    auto it = triggers_.find(name);
    if (it != triggers_.end()) it->second = false;
}

bool Animator::triggerSet(std::string_view name) const {
    auto it = triggers_.find(name);
    return it != triggers_.end() && it->second;
}

bool Animator::consumeTrigger(std::string_view name) {
    auto it = triggers_.find(name);
    if (it == triggers_.end() || !it->second) return false;
    it->second = false;
    return true;
}

const std::string& Animator::currentState() const {
    // The range is checked because the states may have been edited since the current one was
    // entered.
    return current_ >= 0 && static_cast<std::size_t>(current_) < states.size()
               ? states[static_cast<std::size_t>(current_)].name
               : kNoState;
}

int Animator::stateIndex(std::string_view name) const {
    for (std::size_t i = 0; i < states.size(); ++i)
        if (states[i].name == name) return static_cast<int>(i);
    return -1;
}

// Nothing is posed here. The next update tests transitions first, so it may leave this state
// before its clip has been shown.
bool Animator::play(std::string_view state) {
    int i = stateIndex(state);
    if (i < 0) return false;
    enter(i);
    return true;
}

void Animator::OnEnable() {
    bind();
    // Without a default the first state starts. An unknown default is warned about and falls back
    // to the first state too; with no states at all the index stays -1 and updates do nothing.
    int start = defaultState.empty() ? (states.empty() ? -1 : 0) : stateIndex(defaultState);
    if (start < 0 && !defaultState.empty()) {
        engine().log().warn("Animator on " + pathOf(gameObject()) + ": no state \"" + defaultState +
                            "\" to start in");
        start = states.empty() ? -1 : 0;
    }
    current_ = -1;
    if (start >= 0) enter(start);
}

void Animator::bind() {
    // Runs when the animator is enabled, not per frame: the lookups and the warnings about
    // scene data that names what is not there happen here, once.
    Log& log = engine().log();
    const std::string where = "Animator on " + pathOf(gameObject()) + ": ";
    bound_.clear();
    for (AnimationClip& clip : clips) {
        BoundClip b;
        for (std::size_t i = 0; i < clip.tracks.size(); ++i) {
            AnimationTrack& track = clip.tracks[i];
            if (!track.target.empty() && !transform().find(track.target)) {
                log.warn(where + "clip \"" + clip.name + "\" names no child \"" + track.target +
                         "\"");
                // Skipped tracks make the bound list shorter than the clip's, so each bound track
                // records its original index. If the second of three is skipped, indices 0 and 2
                // remain.
                continue;
            }
            // Sorting has to come before the conversion below, so that each quaternion lines up
            // with its key. It reorders the scene data itself.
            sortKeys(track.position);
            sortKeys(track.rotation);
            sortKeys(track.scale);
            BoundTrack bt{i, {}};
            for (const AnimationKey& k : track.rotation) bt.rotations.push_back(fromEuler(k.value));
            b.tracks.push_back(std::move(bt));
        }
        // Added even when no track was bound, so that bound_ and clips share the same indices.
        bound_.push_back(std::move(b));
    }
    stateClip_.assign(states.size(), -1);
    for (std::size_t s = 0; s < states.size(); ++s) {
        if (states[s].clip.empty()) continue;
        // The search does not stop at a match, so of several clips with the same name the last is
        // used.
        for (std::size_t c = 0; c < clips.size(); ++c)
            if (clips[c].name == states[s].clip) stateClip_[s] = static_cast<int>(c);
        if (stateClip_[s] < 0)
            log.warn(where + "state \"" + states[s].name + "\" plays no clip \"" + states[s].clip +
                     "\"");
    }
    // Such transitions only cause a warning. They stay in the list, and updates pass over them.
    for (const AnimatorTransition& t : transitions) {
        if (t.from != "any" && stateIndex(t.from) < 0)
            log.warn(where + "a transition leaves no state \"" + t.from + "\"");
        if (stateIndex(t.to) < 0)
            log.warn(where + "a transition leads to no state \"" + t.to + "\"");
    }
}

void Animator::enter(int state) {
    current_ = state;
    stateTime_ = 0.f;
    // Without this reset, a state entered after a finished clip would never pose its own.
    settled_ = false;
}

bool Animator::conditionsHold(const AnimatorTransition& t, int target) const {
    if (t.from == "any") {
        // Stops an "any" transition from restarting its own target each frame while its conditions
        // hold. A transition that names its source may lead back to the same state and restart it.
        if (target == current_) return false;
    } else if (current_ < 0 || states[static_cast<std::size_t>(current_)].name != t.from) {
        return false;
    }
    for (const std::string& b : t.when)
        if (!getBool(b)) return false;
    for (const std::string& b : t.whenNot)
        if (getBool(b)) return false;
    if (!t.trigger.empty() && !triggerSet(t.trigger)) return false;
    // State time includes the speed and is not wrapped for loops, so a looping clip counts as
    // played after its first pass. A 0.8 second clip at speed 1.5 gets there after about 0.53
    // seconds. A state without a clip has nothing to wait for.
    if (t.afterClip && current_ >= 0) {
        int clip = stateClip_.size() > static_cast<std::size_t>(current_)
                       ? stateClip_[static_cast<std::size_t>(current_)]
                       : -1;
        if (clip >= 0 && stateTime_ < clips[static_cast<std::size_t>(clip)].duration())
            return false;
    }
    return true;
}

void Animator::Update() {
    // Scene data edited while running (a scenario's `set`) is taken in at the next enable;
    // until then the old binding stands, so nothing here can index past the data.
    if (current_ < 0 || stateClip_.size() != states.size() || bound_.size() != clips.size()) return;
    // List order is priority. Only the transition taken consumes its trigger, and the break keeps
    // one frame from running through several states.
    for (const AnimatorTransition& t : transitions) {
        int target = stateIndex(t.to);
        if (target < 0 || !conditionsHold(t, target)) continue;
        if (!t.trigger.empty()) consumeTrigger(t.trigger);
        enter(target);
        break;
    }
    const AnimatorState& state = states[static_cast<std::size_t>(current_)];
    float speed = std::isfinite(state.speed) ? state.speed : 1.f;
    // Advances even after the clip has settled, so stateTime and afterClip conditions keep
    // working.
    stateTime_ += static_cast<float>(engine().clock().deltaTime()) * speed;
    int clip = stateClip_[static_cast<std::size_t>(current_)];
    if (clip < 0 || settled_) return;
    const AnimationClip& data = clips[static_cast<std::size_t>(clip)];
    float duration = data.duration();
    float t = stateTime_;
    if (data.loop && duration > 0.f) {
        // fmod keeps the sign, so a negative speed needs the shift: -0.2 in a 0.8 second loop
        // becomes 0.6.
        t = std::fmod(t, duration);
        if (t < 0.f) t += duration;
    } else if (t >= duration) {
        t = duration;
        // The final pose is still applied below; from the next frame on, other code can move these
        // objects undisturbed.
        settled_ = true;
    }
    pose(data, bound_[static_cast<std::size_t>(clip)], std::max(t, 0.f));
}

void Animator::pose(const AnimationClip& data, const BoundClip& clip, float time) {
    for (const BoundTrack& b : clip.tracks) {
        // Updates compare only the number of clips, so a clip's tracks and keys may have changed
        // since binding. This check and the one on rotation counts skip what no longer matches.
        if (b.track >= data.tracks.size()) continue;
        const AnimationTrack& track = data.tracks[b.track];
        Transform* target = track.target.empty() ? &transform() : transform().find(track.target);
        if (!target) continue;  // the child has gone
        if (!track.position.empty()) target->setLocalPosition(sampleVec(track.position, time));
        if (!track.rotation.empty() && b.rotations.size() == track.rotation.size())
            target->setLocalRotation(sampleRot(track.rotation, b.rotations, time));
        if (!track.scale.empty()) target->setLocalScale(sampleVec(track.scale, time));
    }
}

}  // namespace tl
