#pragma once
// The behaviour the follow cameras share: behind and above the target with a fixed pitch,
// the heading eased towards the target's, pulled in by walls on the blocking layers, and a
// cycle of fixed viewpoints.
#include <cstdint>
#include <vector>

#include "platform/math/space.h"
#include "platform/scene/component.h"

namespace tl {
class Transform;
}

namespace game {

class FollowCameraRig : public tl::Component {
public:
    tl::Transform* target = nullptr;
    float smooth = 0.3f;
    float distance = 5.f;
    float height = 1.f;
    float Angle = 20.f;
    std::vector<tl::Transform*> cameraSwitchView;
    std::int32_t lineOfSightMask = 0;
    float yVelocity = 0.f;
    std::int32_t Switch = 0;

    void LateUpdate();
    void CameraSwitch();
    // How far from the pivot the camera goes along `direction`: the first blocking surface
    // within `distance`, else `distance`.
    float AdjustLineOfSight(tl::Vec3 pivot, tl::Vec3 direction);

protected:
    template <class T>
    static void describeRig(tl::ComponentType& type);
};

}  // namespace game
