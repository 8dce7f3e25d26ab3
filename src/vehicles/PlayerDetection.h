#pragma once
// The worker reaching the machine: shows the boarding button and stops the worker.
#include "platform/scene/component.h"

namespace game {

class PlayerDetection : public tl::Component {
public:
    static constexpr const char* kTypeName = "PlayerDetection";
    static void describe(tl::ComponentType& type);

    tl::GameObject* EnterV_Button = nullptr;

    void OnTriggerEntered(tl::Collider& other);
};

}  // namespace game
