#pragma once
// The forklift's fork carriage: every physics step the up and down hold buttons move it
// within fixed limits, and the "PalletHand" control within the scene's `minHand`..`maxHand`;
// both act in the same step and add up.
#include <cstdint>

#include "platform/scene/component.h"

namespace game {

class PalletJack : public tl::Component {
public:
    static constexpr const char* kTypeName = "PalletJack";
    static void describe(tl::ComponentType& type);

    // The buttons' travel on the carriage's local height.
    static constexpr float kButtonTop = 2.2f;
    static constexpr float kButtonBottom = -0.2f;

    tl::GameObject* lifter = nullptr;  // the carriage; moves along its own up axis
    float moveSpeed = 2.f;             // units per second
    bool moveUp = false;
    bool moveDown = false;
    std::int32_t StateHand = 0;  // "PalletHand" as -1, 0 or +1, sampled this step
    float minHand = 0.f;
    float maxHand = 0.f;

    void Awake();
    void FixedUpdate();

    void UpPointerDown() { moveUp = true; }
    void UpPointerUp() { moveUp = false; }
    void DownPointerDown() { moveDown = true; }
    void DownPointerUp() { moveDown = false; }

private:
    float height() const;
    void move(float distance);
    void logHeight() const;
};

}  // namespace game
