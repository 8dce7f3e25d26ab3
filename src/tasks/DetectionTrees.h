#pragma once
// A tree's machine-felling volume: the tree-cutter's head entering it tips the trunk over.
// Four trees cut in all (one count shared by every tree) complete the level 3 seconds after
// the fourth.
#include <cstdint>

#include "platform/scene/component.h"
#include "platform/sequence/sequence.h"

namespace tl {
class Collider;
class GameObject;
}  // namespace tl

namespace game {

class DetectionTrees : public tl::Component {
public:
    static constexpr const char* kTypeName = "DetectionTrees";
    static void describe(tl::ComponentType& type);

    tl::GameObject* TrunkParent = nullptr;

    // Shared by every tree.
    static std::int32_t countCuttedTreeTrunk;

    void Awake();
    void OnTriggerEntered(tl::Collider& other);
    tl::Sequence LevelComplete();
};

}  // namespace game
