#pragma once
// The felled-trunk counter: every "CuttedTreeTrunk" entry counts; the fourth completes the
// level 7 seconds later.
#include <cstdint>

#include "platform/scene/component.h"
#include "platform/sequence/sequence.h"

namespace tl {
class Collider;
}

namespace game {

class AxeCutTreeScript : public tl::Component {
public:
    static constexpr const char* kTypeName = "AxeCutTreeScript";

    void OnTriggerEntered(tl::Collider& other);
    tl::Sequence CutTreeGameComplete();

private:
    std::int32_t Count = 0;
};

}  // namespace game
