#include "core/Checkpoint.h"

#include "platform/app/log.h"
#include "platform/engine.h"

namespace game {

void Checkpoint::OnTriggerEntered(tl::Collider&) {
    tl::engine().log().write("Activate");
    // Copied: the handler moves the route on and clears this callback while it runs.
    if (std::function<void()> callback = CheckpointActivated) callback();
}

}  // namespace game
