#pragma once
// For a level that starts after the crane has set the structure down: puts the crane at its
// working spot and shows the finished structure instead of its marker.
#include "platform/scene/component.h"

namespace game {

class CranePosition : public tl::Component {
public:
    static constexpr const char* kTypeName = "CranePosition";
    static void describe(tl::ComponentType& type);

    tl::GameObject* Crane = nullptr;
    tl::GameObject* GreenHouse = nullptr;
    tl::GameObject* House = nullptr;

    void Start();
};

}  // namespace game
