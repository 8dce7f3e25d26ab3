#pragma once
// Key-framed clips of local transforms, and the states and transitions of an animator's
// small state machine. Plain data, authored in scene files (see anim_codecs.h).
#include <string>
#include <vector>

#include "platform/math/space.h"

namespace tl {

// One key: at `time` seconds into the clip the property has `value` (a position, Euler
// angles in degrees, or a scale).
struct AnimationKey {
    float time = 0.f;
    Vec3 value{0.f};
};

// The keys of one object: `target` is a child path from the animator's object ("Arm/Hand"),
// empty for the object itself. Between keys positions and scales move in a straight line and
// rotations turn the shortest way; outside them the nearest key holds.
struct AnimationTrack {
    std::string target;
    std::vector<AnimationKey> position;
    std::vector<AnimationKey> rotation;
    std::vector<AnimationKey> scale;
};

struct AnimationClip {
    std::string name;
    float length = 0.f;  // seconds; 0: the time of the last key
    bool loop = false;
    std::vector<AnimationTrack> tracks;

    float duration() const;
};

struct AnimatorState {
    std::string name;
    std::string clip;  // empty: the state holds the pose it finds
    float speed = 1.f;
};

// A way from one state to another, taken at the first frame its conditions hold: every bool
// of `when` true, every bool of `whenNot` false, `trigger` set (it is consumed), and with
// `afterClip` the source state's clip played through once. `from` "any" leaves any other
// state.
struct AnimatorTransition {
    std::string from = "any";
    std::string to;
    std::vector<std::string> when;
    std::vector<std::string> whenNot;
    std::string trigger;
    bool afterClip = false;
};

}  // namespace tl
