#pragma once
// The boarding button: the worker gets into the machine, which completes the level.
#include "platform/scene/component.h"

namespace game {

class EnterVehicleEvent : public tl::Component {
public:
    static constexpr const char* kTypeName = "EnterVehicleEvent";
    static void describe(tl::ComponentType& type);

    tl::GameObject* HumanPlayer = nullptr;

    void EnterVehicleClick();
};

}  // namespace game
