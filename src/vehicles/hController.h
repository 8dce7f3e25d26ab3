#pragma once
// The survey walker: the worker walks to each destination tapped on the ground (DetectTouch);
// once it has reached the set number of them, the level's main controls come up.
#include "platform/scene/component.h"
#include "platform/sequence/sequence.h"

namespace tl {
class Animator;
class GameObject;
class Image;
}  // namespace tl

namespace game {

class hController : public tl::Component {
public:
    static constexpr const char* kTypeName = "hController";
    static void describe(tl::ComponentType& type);

    float moveSpeed = 10.f;
    tl::Animator* Person = nullptr;
    tl::Image* fillBar = nullptr;
    float totalSurveyPoints = 0.f;
    float countPoints = 0.f;
    tl::GameObject* levelManager = nullptr;  // carries the level's LevelHandler
    // Survey-only objects, switched off when the survey ends.
    tl::GameObject* positionParticles = nullptr;
    tl::GameObject* Cutscene = nullptr;
    tl::GameObject* touchSurface = nullptr;
    tl::GameObject* cameraCutscene = nullptr;
    tl::GameObject* fillbarParent = nullptr;
    tl::GameObject* messageBox = nullptr;

    // A destination the worker cannot get nearer to for this long is given up, so that the
    // next tap is taken.
    static constexpr float kGiveUpSeconds = 1.f;

    void Awake();
    void Update();
    tl::Sequence delayInShiftingControls();

private:
    void walking(bool walk);
    float stuckFor_ = 0.f;
};

}  // namespace game
