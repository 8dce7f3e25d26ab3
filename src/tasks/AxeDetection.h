#pragma once
// A tree's hit volume: the first axe to reach it releases the tree 5 seconds later, which
// then falls under physics, and the worker walks on.
#include "platform/scene/component.h"
#include "platform/sequence/sequence.h"

namespace tl {
class AudioSource;
class Collider;
class GameObject;
}  // namespace tl

namespace game {

class AxeDetection : public tl::Component {
public:
    static constexpr const char* kTypeName = "AxeDetection";
    static void describe(tl::ComponentType& type);

    tl::GameObject* RigidTree = nullptr;
    tl::GameObject* HumanPlayer = nullptr;
    // Optional sounds: the axe biting, and the tree going over once it is freed.
    tl::AudioSource* chopSound = nullptr;
    tl::AudioSource* fallSound = nullptr;

    void OnTriggerEntered(tl::Collider& other);
    tl::Sequence WaittoCutTree();
};

}  // namespace game
