#pragma once
// The place of one piece on the structure: the carried rods ("WoodBlocks") or a side wall
// arriving is set down there and frees the machine's hand. Four pieces placed in all (one
// count shared by every place) complete the level half a second after the fourth.
#include <cstdint>

#include "platform/scene/component.h"
#include "platform/sequence/sequence.h"

namespace tl {
class Collider;
class GameObject;
}  // namespace tl

namespace game {

class Structure2 : public tl::Component {
public:
    static constexpr const char* kTypeName = "Structure2";
    static void describe(tl::ComponentType& type);

    tl::GameObject* Duplicate = nullptr;

    // Shared by every place.
    static std::int32_t CountComplete;

    void OnTriggerEntered(tl::Collider& other);
    tl::Sequence Objectoff();
};

}  // namespace game
