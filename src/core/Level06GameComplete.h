#pragma once
// One of the level's goal blocks: every "Hand" entry into any block counts; the entry that
// makes the count exactly 4 completes the level 1.5 seconds later.
#include <cstdint>

#include "platform/scene/component.h"
#include "platform/sequence/sequence.h"

namespace game {

class Level06GameComplete : public tl::Component {
public:
    static constexpr const char* kTypeName = "Level06GameComplete";

    // Shared by every block.
    static std::int32_t CountBlock;

    void Awake();
    void OnTriggerEntered(tl::Collider& other);
    tl::Sequence CompleteLater();
};

}  // namespace game
