#pragma once
// A route of checkpoints shown one at a time, with an arrow turning towards the current one.
#include <cstdint>
#include <vector>

#include "platform/scene/component.h"

namespace game {

class Checkpoint;
class LookAtTargetController;

class CheckpointController : public tl::Component {
public:
    static constexpr const char* kTypeName = "CheckpointController";
    static void describe(tl::ComponentType& type);

    std::vector<Checkpoint*> CheckpointsList;
    LookAtTargetController* Arrow = nullptr;
    Checkpoint* CurrentCheckpoint = nullptr;
    std::int32_t CheckpointId = 0;

    void Start();
    void SetCurrentCheckpoint(Checkpoint* checkpoint);
    void CheckpointActivated();
};

}  // namespace game
