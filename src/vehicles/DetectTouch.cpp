/*
 * A static pointer names the detector that woke last, and is emptied when that detector is
 * destroyed or statics are reset.
 */
#include "vehicles/DetectTouch.h"

#include "platform/app/statics.h"

namespace game {

DetectTouch* DetectTouch::instance_DetectTouch = nullptr;

namespace {
const tl::StaticReset resetInstance([] { DetectTouch::instance_DetectTouch = nullptr; });
}

void DetectTouch::Awake() {
    instance_DetectTouch = this;
}

void DetectTouch::OnDestroy() {
    // An older detector destroyed after a newer one woke must leave the newer one's entry alone.
    if (instance_DetectTouch == this) instance_DetectTouch = nullptr;
}

}  // namespace game
