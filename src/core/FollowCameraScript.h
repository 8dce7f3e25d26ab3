#pragma once
// The follow camera whose target the level setup sets when a level starts.
#include "core/FollowCameraRig.h"

namespace game {

class FollowCameraScript : public FollowCameraRig {
public:
    static constexpr const char* kTypeName = "FollowCameraScript";
    static void describe(tl::ComponentType& type);
};

}  // namespace game
