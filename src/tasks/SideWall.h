#pragma once
// A side wall: a free machine hand touching it takes it on (the machine's pick-up volume
// carries it) and its place is shown.
#include "platform/scene/component.h"

namespace tl {
class Collider;
class GameObject;
}  // namespace tl

namespace game {

class SideWall : public tl::Component {
public:
    static constexpr const char* kTypeName = "SideWall";
    static void describe(tl::ComponentType& type);

    tl::GameObject* ShowDropPoint = nullptr;
    tl::GameObject* arrow = nullptr;

    void OnTriggerEntered(tl::Collider& other);
};

}  // namespace game
