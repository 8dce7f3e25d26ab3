#pragma once
// The roof drop: a "Connect" load entering puts the finished roof in place.
#include "platform/scene/component.h"

namespace game {

class HouseDetection : public tl::Component {
public:
    static constexpr const char* kTypeName = "HouseDetection";
    static void describe(tl::ComponentType& type);

    tl::GameObject* GreenRoof = nullptr;
    tl::GameObject* Roof = nullptr;

    void OnTriggerEntered(tl::Collider& other);
};

}  // namespace game
