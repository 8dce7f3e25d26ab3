#pragma once
// A hazard volume: the worker or the player's vehicle entering it loses the level.
#include "platform/scene/component.h"

namespace tl {
class Collider;
}

namespace game {

class NewBehaviourScript : public tl::Component {
public:
    static constexpr const char* kTypeName = "NewBehaviourScript";

    void OnTriggerEntered(tl::Collider& other);
};

}  // namespace game
