#pragma once
// Scene-file syntax of clips, states and transitions:
//
//   clips:
//     - name: Swing
//       length: 0.8          # optional; the last key's time otherwise
//       loop: false
//       tracks:
//         - target: Arm      # a child path; omitted for the animator's own object
//           rotation: [[0, 0, 0, 0], [0.4, 80, 0, 0], [0.8, 0, 0, 0]]   # [time, x, y, z]
//           position: [[0, 0, 1, 0.5]]
//   states:
//     - {name: Stand, clip: Idle}
//     - {name: Swing, clip: Swing, speed: 1.5}
//   transitions:
//     - {from: Stand, to: Swing, when: [AxeSwing]}
//     - {from: Swing, to: Stand, afterClip: true, whenNot: [AxeSwing]}
//     - {from: any, to: Sit, trigger: Sit}
#include "platform/anim/animation_clip.h"
#include "platform/scene/field_codec.h"

namespace tl {

template <>
struct FieldCodec<AnimationKey> {
    static std::string typeName() { return "key [time, x, y, z]"; }
    static std::string read(const YAML::Node& n, AnimationKey& out, FieldContext& c);
    static YAML::Node write(const AnimationKey& v);
};

template <>
struct FieldCodec<AnimationTrack> {
    static std::string typeName() { return "track {target, position, rotation, scale}"; }
    static std::string read(const YAML::Node& n, AnimationTrack& out, FieldContext& c);
    static YAML::Node write(const AnimationTrack& v);
};

template <>
struct FieldCodec<AnimationClip> {
    static std::string typeName() { return "clip {name, length, loop, tracks}"; }
    static std::string read(const YAML::Node& n, AnimationClip& out, FieldContext& c);
    static YAML::Node write(const AnimationClip& v);
};

template <>
struct FieldCodec<AnimatorState> {
    static std::string typeName() { return "state {name, clip, speed}"; }
    static std::string read(const YAML::Node& n, AnimatorState& out, FieldContext& c);
    static YAML::Node write(const AnimatorState& v);
};

template <>
struct FieldCodec<AnimatorTransition> {
    static std::string typeName() {
        return "transition {from, to, when, whenNot, trigger, afterClip}";
    }
    static std::string read(const YAML::Node& n, AnimatorTransition& out, FieldContext& c);
    static YAML::Node write(const AnimatorTransition& v);
};

}  // namespace tl
