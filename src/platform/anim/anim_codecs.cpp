/*
 * Turns YAML nodes into animation keys, tracks, clips, animator states and transitions, and back
 * again. The map-shaped types share one strict reader, readMap, which hands each value to the
 * field codec of its target member; a clip thus reaches its tracks, and a track its keys, through
 * nested codecs. Errors travel back up as text, with an empty string meaning success, and the
 * caller's object is assigned only once its whole node has been accepted. The writers leave out
 * most values that equal the defaults, which the readers then restore.
 */
#include "platform/anim/anim_codecs.h"

#include <functional>
#include <initializer_list>

namespace tl {

namespace {

// One key a map may hold and the function that reads its value. The function returns an empty
// string on success, otherwise the error text.
struct Entry {
    const char* name;
    std::function<std::string(const YAML::Node&)> read;
    // Asks only that the key is present. An empty value still passes, which is why names are
    // checked for emptiness separately.
    bool required = false;
};

// A map of known keys, each read by its entry; unknown, duplicate and missing keys are errors.
std::string readMap(const YAML::Node& node, const std::string& what,
                    std::initializer_list<Entry> entries, FieldContext& c) {
    // Entries run in the order of the YAML keys, not of the table, and the first error stops the
    // walk. Targets read before that keep their new values, so callers pass members of a local
    // object and discard it on error.
    if (!node.IsMap()) return c.fail(node, "expected a " + what + ", got " + codec::describe(node));
    std::vector<std::string> seen;
    for (const auto& kv : node) {
        if (!kv.first.IsScalar())
            return c.fail(kv.first, "expected a plain key, got " + codec::describe(kv.first));
        const std::string& key = kv.first.Scalar();
        for (const std::string& s : seen)
            if (s == key) return c.fail(kv.first, "duplicate key \"" + key + "\"");
        seen.push_back(key);
        const Entry* entry = nullptr;
        for (const Entry& e : entries)
            if (key == e.name) entry = &e;
        if (!entry) {
            std::string known;
            for (const Entry& e : entries) known += std::string(known.empty() ? "" : ", ") + e.name;
            return c.fail(kv.first,
                          "unknown key \"" + key + "\" (a " + what + " has " + known + ")");
        }
        // Puts the key in front of the message, so nested errors read as a path: a negative clip
        // length comes back as "length: " followed by the reason.
        if (std::string error = entry->read(kv.second); !error.empty()) return key + ": " + error;
    }
    // Missing keys can be told only after the whole map has been walked, hence this second pass.
    for (const Entry& e : entries) {
        if (!e.required) continue;
        bool found = false;
        for (const std::string& s : seen) found = found || s == e.name;
        if (!found) return c.fail(node, "a " + what + " needs \"" + e.name + "\"");
    }
    return {};
}

// Binds a member to the codec of its type. The returned function holds references to both
// arguments, so it must not outlive them; here it is used up within the readMap call it is passed
// to.
template <class T>
auto into(T& target, FieldContext& c) {
    return [&target, &c](const YAML::Node& n) { return FieldCodec<T>::read(n, target, c); };
}

// Zero passes, since a clip length of 0 stands for the time of the last key.
std::string notNegative(const YAML::Node& n, float v, FieldContext& c, const char* what) {
    if (v < 0.f) return c.fail(n, std::string(what) + " cannot be negative");
    return {};
}

// Flow style keeps the names on one line, as in [AxeSwing].
YAML::Node flowList(const std::vector<std::string>& names) {
    YAML::Node list(YAML::NodeType::Sequence);
    for (const std::string& s : names) list.push_back(s);
    list.SetStyle(YAML::EmitterStyle::Flow);
    return list;
}

}  // namespace

std::string FieldCodec<AnimationKey>::read(const YAML::Node& n, AnimationKey& out,
                                           FieldContext& c) {
    // Exactly one array of four numbers makes a key: [0.4, 80, 0, 0] gives time 0.4 and value (80,
    // 0, 0). Keys need not be in time order here; the animator sorts them when it binds.
    float v[4];
    if (std::string error = codec::readFloats(n, v, 4, "key [time, x, y, z]", c); !error.empty())
        return error;
    if (v[0] < 0.f) return c.fail(n, "a key's time cannot be negative");
    out.time = v[0];
    out.value = Vec3(v[1], v[2], v[3]);
    return {};
}

YAML::Node FieldCodec<AnimationKey>::write(const AnimationKey& k) {
    float v[4] = {k.time, k.value.x, k.value.y, k.value.z};
    return codec::writeFloats(v, 4);
}

std::string FieldCodec<AnimationTrack>::read(const YAML::Node& n, AnimationTrack& out,
                                             FieldContext& c) {
    // No key is required. Without a target the track moves the animator's own object, and a
    // property without keys is left alone.
    AnimationTrack t;
    std::string error = readMap(n, "track",
                                {{"target", into(t.target, c)},
                                 {"position", into(t.position, c)},
                                 {"rotation", into(t.rotation, c)},
                                 {"scale", into(t.scale, c)}},
                                c);
    if (error.empty()) out = std::move(t);
    return error;
}

YAML::Node FieldCodec<AnimationTrack>::write(const AnimationTrack& t) {
    YAML::Node n(YAML::NodeType::Map);
    // Empty parts are left out, and reading the result gives the same empty members back.
    if (!t.target.empty()) n["target"] = t.target;
    if (!t.position.empty())
        n["position"] = FieldCodec<std::vector<AnimationKey>>::write(t.position);
    if (!t.rotation.empty())
        n["rotation"] = FieldCodec<std::vector<AnimationKey>>::write(t.rotation);
    if (!t.scale.empty()) n["scale"] = FieldCodec<std::vector<AnimationKey>>::write(t.scale);
    n.SetStyle(YAML::EmitterStyle::Flow);
    return n;
}

std::string FieldCodec<AnimationClip>::read(const YAML::Node& n, AnimationClip& out,
                                            FieldContext& c) {
    AnimationClip clip;
    std::string error =
        readMap(n, "clip",
                {{"name", into(clip.name, c), true},
                 {"length",
                  [&](const YAML::Node& v) {
                      // The number must parse before its sign is checked; otherwise the check
                      // would judge a value that was never read.
                      std::string e = FieldCodec<float>::read(v, clip.length, c);
                      return e.empty() ? notNegative(v, clip.length, c, "length") : e;
                  }},
                 {"loop", into(clip.loop, c)},
                 {"tracks", into(clip.tracks, c)}},
                c);
    // A present but empty name passes the required check above, yet states find their clip by
    // name.
    if (error.empty() && clip.name.empty()) error = c.fail(n, "a clip's name cannot be empty");
    if (error.empty()) out = std::move(clip);
    return error;
}

YAML::Node FieldCodec<AnimationClip>::write(const AnimationClip& clip) {
    YAML::Node n(YAML::NodeType::Map);
    n["name"] = clip.name;
    // A length of 0 is the default and means the last key decides, so it is not written as a
    // number.
    if (clip.length > 0.f) n["length"] = codec::writeFloat(clip.length);
    n["loop"] = clip.loop;
    n["tracks"] = FieldCodec<std::vector<AnimationTrack>>::write(clip.tracks);
    n.SetStyle(YAML::EmitterStyle::Flow);
    return n;
}

std::string FieldCodec<AnimatorState>::read(const YAML::Node& n, AnimatorState& out,
                                            FieldContext& c) {
    AnimatorState s;
    std::string error = readMap(
        n, "state",
        {{"name", into(s.name, c), true}, {"clip", into(s.clip, c)}, {"speed", into(s.speed, c)}},
        c);
    if (error.empty() && s.name.empty()) error = c.fail(n, "a state's name cannot be empty");
    // A transition with from "any" is matched before state names are compared, so a state of that
    // name could not be singled out as a source.
    if (error.empty() && s.name == "any")
        error = c.fail(n, "\"any\" names every state in transitions; a state cannot take it");
    if (error.empty()) out = std::move(s);
    return error;
}

YAML::Node FieldCodec<AnimatorState>::write(const AnimatorState& s) {
    YAML::Node n(YAML::NodeType::Map);
    n["name"] = s.name;
    if (!s.clip.empty()) n["clip"] = s.clip;
    // The reader starts from a speed of 1, so only another speed needs writing.
    if (s.speed != 1.f) n["speed"] = codec::writeFloat(s.speed);
    n.SetStyle(YAML::EmitterStyle::Flow);
    return n;
}

std::string FieldCodec<AnimatorTransition>::read(const YAML::Node& n, AnimatorTransition& out,
                                                 FieldContext& c) {
    AnimatorTransition t;
    // Only the destination is required. With from omitted the default "any" stands, and a
    // transition without conditions holds as soon as it is tested.
    std::string error = readMap(n, "transition",
                                {{"from", into(t.from, c)},
                                 {"to", into(t.to, c), true},
                                 {"when", into(t.when, c)},
                                 {"whenNot", into(t.whenNot, c)},
                                 {"trigger", into(t.trigger, c)},
                                 {"afterClip", into(t.afterClip, c)}},
                                c);
    if (error.empty()) out = std::move(t);
    return error;
}

YAML::Node FieldCodec<AnimatorTransition>::write(const AnimatorTransition& t) {
    YAML::Node n(YAML::NodeType::Map);
    // Written even when it is "any", so the source can be seen in the file.
    n["from"] = t.from;
    n["to"] = t.to;
    if (!t.when.empty()) n["when"] = flowList(t.when);
    if (!t.whenNot.empty()) n["whenNot"] = flowList(t.whenNot);
    if (!t.trigger.empty()) n["trigger"] = t.trigger;
    if (t.afterClip) n["afterClip"] = true;
    n.SetStyle(YAML::EmitterStyle::Flow);
    return n;
}

}  // namespace tl
