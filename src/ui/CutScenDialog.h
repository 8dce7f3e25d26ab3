#pragma once
// Switches from the first dialog of a cut-scene to the second 6 seconds after scene start.
#include "platform/scene/component.h"
#include "platform/sequence/sequence.h"

namespace tl {
class GameObject;
}

namespace game {

class CutScenDialog : public tl::Component {
public:
    static constexpr const char* kTypeName = "CutScenDialog";
    static void describe(tl::ComponentType& type);

    tl::GameObject* BuilderDialog = nullptr;
    tl::GameObject* CivilianDialog = nullptr;

    void Start();
    tl::Sequence Dialog();
};

}  // namespace game
