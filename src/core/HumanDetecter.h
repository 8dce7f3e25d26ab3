#pragma once
// A hazard volume: the worker entering it loses the level.
#include "platform/scene/component.h"

namespace game {

class HumanDetecter : public tl::Component {
public:
    static constexpr const char* kTypeName = "HumanDetecter";

    void OnTriggerEntered(tl::Collider& other);
};

}  // namespace game
