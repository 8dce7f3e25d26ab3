#pragma once
// The crane's drop zone: the carried "Connect" load arriving puts the finished structure in
// place of its marker and starts the level's completion.
#include "platform/scene/component.h"

namespace game {

class ConnectDEtect : public tl::Component {
public:
    static constexpr const char* kTypeName = "ConnectDEtect";
    static void describe(tl::ComponentType& type);

    tl::GameObject* GreenHouse = nullptr;  // the placement marker
    tl::GameObject* House = nullptr;      // the finished structure, with a disabled Level07Complete
    tl::GameObject* Container = nullptr;  // the carried container

    void OnTriggerEntered(tl::Collider& other);
};

}  // namespace game
