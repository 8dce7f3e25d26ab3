#pragma once
// A follow camera like FollowCameraScript whose target is set in the scene only.
#include "core/FollowCameraRig.h"

namespace game {

class FollowCamera : public FollowCameraRig {
public:
    static constexpr const char* kTypeName = "FollowCamera";
    static void describe(tl::ComponentType& type);
};

}  // namespace game
