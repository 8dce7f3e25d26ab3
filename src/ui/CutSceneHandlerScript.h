#pragma once
// Shows a cut-scene camera for a set time at scene start, then hands over to the main
// camera and removes the objects that exist only for the cut-scene.
#include "platform/scene/component.h"
#include "platform/sequence/sequence.h"

namespace tl {
class GameObject;
}

namespace game {

class CutSceneHandlerScript : public tl::Component {
public:
    static constexpr const char* kTypeName = "CutSceneHandlerScript";
    static void describe(tl::ComponentType& type);

    bool EnableCutScene = false;
    tl::GameObject* CutSceneCamera = nullptr;
    tl::GameObject* MainCamera = nullptr;
    tl::GameObject* CutSceneObject = nullptr;
    float CutCamShiftDuration = 0.f;

    void Start();
    tl::Sequence Duration();
};

}  // namespace game
