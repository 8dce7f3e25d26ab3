#pragma once
// One volume of a checkpoint route: any collider entering it reports to the route.
#include <functional>

#include "platform/scene/component.h"

namespace game {

class Checkpoint : public tl::Component {
public:
    static constexpr const char* kTypeName = "Checkpoint";

    // Set by the route's controller while this is the current checkpoint.
    std::function<void()> CheckpointActivated;

    void OnTriggerEntered(tl::Collider& other);
};

}  // namespace game
