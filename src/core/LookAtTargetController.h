#pragma once
// Turns its object towards a target, gradually or at once, after all movement of the frame.
#include "platform/scene/component.h"

namespace tl {
class Transform;
}

namespace game {

class LookAtTargetController : public tl::Component {
public:
    static constexpr const char* kTypeName = "LookAtTargetController";
    static void describe(tl::ComponentType& type);

    tl::Transform* Target = nullptr;
    bool smooth = true;
    float damping = 6.f;

    void LateUpdate();
};

}  // namespace game
