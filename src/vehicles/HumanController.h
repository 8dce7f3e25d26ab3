#pragma once
// The worker's stick control: walks it forwards and backwards, turns it on the spot, and
// shows the walk and stand animations. Other components stop the worker by disabling this.
#include "platform/scene/component.h"

namespace tl {
class Animator;
}

namespace game {

class HumanController : public tl::Component {
public:
    static constexpr const char* kTypeName = "HumanController";
    static void describe(tl::ComponentType& type);

    // Units per second; set every frame from the level being played.
    float moveSpeed = 10.f;
    // Degrees per second.
    float turnSpeed = 10.f;
    tl::Animator* Person = nullptr;

    void Awake();
    void Update();

private:
    void walking(bool walk);
};

}  // namespace game
