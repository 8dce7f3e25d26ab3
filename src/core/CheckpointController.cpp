/*
 * Runs the route as a chain of callbacks. Start hides the listed checkpoints and passes the first
 * to SetCurrentCheckpoint, which shows it, aims the arrow and hooks this controller to its
 * callback. An entry then runs CheckpointActivated, which steps CheckpointId and installs the next
 * checkpoint or ends the route.
 */
#include "core/CheckpointController.h"

#include "core/Checkpoint.h"
#include "core/LookAtTargetController.h"
#include "platform/scene/game_object.h"
#include "platform/scene/type_builder.h"

namespace game {

void CheckpointController::describe(tl::ComponentType& type) {
    tl::TypeBuilder<CheckpointController>(type)
        .field("CheckpointsList", &CheckpointController::CheckpointsList)
        .field("Arrow", &CheckpointController::Arrow)
        .field("CurrentCheckpoint", &CheckpointController::CurrentCheckpoint)
        .field("CheckpointId", &CheckpointController::CheckpointId);
}

void CheckpointController::Start() {
    if (CheckpointsList.empty()) return;
    for (Checkpoint* c : CheckpointsList)
        if (c) c->gameObject().setActive(false);
    CheckpointId = 0;
    SetCurrentCheckpoint(CheckpointsList[0]);
}

void CheckpointController::SetCurrentCheckpoint(Checkpoint* checkpoint) {
    // The old checkpoint is hidden and unhooked first, because the pointer to it is overwritten
    // just below.
    if (CurrentCheckpoint) {
        CurrentCheckpoint->gameObject().setActive(false);
        CurrentCheckpoint->CheckpointActivated = nullptr;
    }
    CurrentCheckpoint = checkpoint;
    if (!checkpoint) return;
    checkpoint->CheckpointActivated = [this] { CheckpointActivated(); };
    if (Arrow) Arrow->Target = &checkpoint->transform();
    checkpoint->gameObject().setActive(true);
}

void CheckpointController::CheckpointActivated() {
    ++CheckpointId;
    // With three checkpoints, ids 1 and 2 install the next one; the third entry makes the id 3,
    // equal to the size, and the route ends with the arrow hidden.
    if (CheckpointId < static_cast<std::int32_t>(CheckpointsList.size())) {
        SetCurrentCheckpoint(CheckpointsList[static_cast<std::size_t>(CheckpointId)]);
        return;
    }
    if (CurrentCheckpoint) {
        CurrentCheckpoint->gameObject().setActive(false);
        CurrentCheckpoint->CheckpointActivated = nullptr;
    }
    if (Arrow) Arrow->gameObject().setActive(false);
}

}  // namespace game
