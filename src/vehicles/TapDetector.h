#pragma once
// What the two tap detectors share: a press whose ray from the main camera first meets a
// walkable surface (layer 9) marks the next destination, while none is pending.
#include "platform/math/space.h"
#include "platform/scene/component.h"

namespace tl {
class GameObject;
class Label;
}  // namespace tl

namespace game {

class TapDetector : public tl::Component {
public:
    static constexpr int kWalkableLayer = 9;

    tl::GameObject* particles = nullptr;
    tl::Vec3 positionTogo{0.f};
    bool reached = true;
    tl::Label* any = nullptr;
    bool isWalk = false;

    void Start();
    void Update();

protected:
    template <class T>
    static void describeDetector(tl::ComponentType& type);
};

}  // namespace game
