#pragma once
// The strike button: every press strikes once. Each fourth strike lets the worker walk on to
// the next spot; the sixteenth completes the level 2 seconds later.
#include <cstdint>

#include "platform/scene/component.h"
#include "platform/sequence/sequence.h"

namespace tl {
class AudioSource;
class Animator;
class GameObject;
}  // namespace tl

namespace game {

class HammerStrike : public tl::Component {
public:
    static constexpr const char* kTypeName = "HammerStrike";
    static void describe(tl::ComponentType& type);

    tl::Animator* HumanAnimation = nullptr;
    tl::GameObject* Human = nullptr;
    // Optional: the strike's sound, on the worker (the button hides every fourth strike).
    tl::AudioSource* hammerSound = nullptr;

    // Shared by every strike button.
    static std::int32_t StrikeCount;

    void OnClickBtn();
    tl::Sequence StartDelay();
};

}  // namespace game
