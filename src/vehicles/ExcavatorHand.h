#pragma once
// The grapple on an excavator's arm: a free grapple closes on a "trunk" entering its trigger
// volume and carries it, at most four trunks per play of the level. The trailer's loading
// volume frees it again.
#include <cstdint>

#include "platform/scene/component.h"

namespace tl {
class Collider;
class GameObject;
}  // namespace tl

namespace game {

class ExcavatorHand : public tl::Component {
public:
    static constexpr const char* kTypeName = "ExcavatorHand";
    static void describe(tl::ComponentType& type);

    tl::GameObject* HandFinger = nullptr;  // with an animator: bools "Close" and "Open"

    // Shared by every grapple.
    static std::int32_t CountTrunksPicked;
    static bool isFree;

    void Awake();
    void OnTriggerEntered(tl::Collider& other);
};

}  // namespace game
