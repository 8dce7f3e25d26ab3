#pragma once
// On the finished house, disabled as authored: once enabled it logs and completes the level
// 2 seconds later.
#include "platform/scene/component.h"
#include "platform/sequence/sequence.h"

namespace game {

class Level07Complete : public tl::Component {
public:
    static constexpr const char* kTypeName = "Level07Complete";

    void Start();
    tl::Sequence CompleteLater();
};

}  // namespace game
