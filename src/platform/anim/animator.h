#pragma once
// Animator: bool and trigger parameters read by a small state machine of clips.
//
// The parameters are what game code sets; states, transitions and clips come from scene
// data. Each frame (Update, while enabled) the first transition whose conditions hold is
// taken, then the current state's clip advances by the scaled frame time and poses the
// child objects it names. A clip that does not loop holds its last pose and then leaves the
// transforms alone. Enabling the animator starts it over in its default state (so enabling
// a disabled one plays its first clip); disabling it leaves every pose where it is.
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/anim/animation_clip.h"
#include "platform/scene/component.h"

namespace tl {

class Transform;

class Animator : public Component {
public:
    static constexpr const char* kTypeName = "Animator";
    static void describe(ComponentType& type);

    void setBool(std::string_view name, bool value);
    bool getBool(std::string_view name) const;
    void setTrigger(std::string_view name);
    void resetTrigger(std::string_view name);
    bool triggerSet(std::string_view name) const;
    // Consumes a set trigger: true once per setTrigger.
    bool consumeTrigger(std::string_view name);

    // Scene data.
    std::vector<AnimationClip> clips;
    std::vector<AnimatorState> states;
    std::vector<AnimatorTransition> transitions;
    std::string defaultState;  // empty: the first state

    // The current state's name ("" without states) and how long it has played, in seconds.
    const std::string& currentState() const;
    float stateTime() const { return stateTime_; }
    // Jumps to a state by name; false (and nothing changes) when there is none.
    bool play(std::string_view state);

    void OnEnable();
    void Update();

private:
    struct NameHash {
        using is_transparent = void;
        std::size_t operator()(std::string_view s) const {
            return std::hash<std::string_view>{}(s);
        }
    };
    using Flags = std::unordered_map<std::string, bool, NameHash, std::equal_to<>>;

    // A clip's tracks with their rotation keys turned into quaternions once. Indices, not
    // pointers, and targets looked up by path as they are posed: scene data and children
    // may change while the animator runs.
    struct BoundTrack {
        std::size_t track;
        std::vector<Quat> rotations;
    };
    struct BoundClip {
        std::vector<BoundTrack> tracks;
    };

    void bind();
    int stateIndex(std::string_view name) const;
    void enter(int state);
    bool conditionsHold(const AnimatorTransition& t, int target) const;
    void pose(const AnimationClip& data, const BoundClip& clip, float time);

    Flags bools_;
    Flags triggers_;
    std::vector<BoundClip> bound_;
    std::vector<int> stateClip_;  // per state: index into bound_, or -1
    int current_ = -1;
    float stateTime_ = 0.f;
    bool settled_ = false;  // a clip that does not loop has applied its last pose
};

}  // namespace tl
