#pragma once
// The house drop: a "Connect" load entering shows the finished house and starts its
// completion.
#include "platform/scene/component.h"

namespace game {

class Level09Drop : public tl::Component {
public:
    static constexpr const char* kTypeName = "Level09Drop";
    static void describe(tl::ComponentType& type);

    tl::GameObject* GreenHouse = nullptr;
    tl::GameObject* OrigHouse = nullptr;

    void OnTriggerEntered(tl::Collider& other);
};

}  // namespace game
