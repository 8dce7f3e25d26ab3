/*
 * Keeps one static pointer to the detector that woke last, and empties it on a statics reset or on
 * that detector's destruction.
 */
#include "vehicles/touchScript.h"

#include "platform/app/statics.h"

namespace game {

touchScript* touchScript::instance_touchScript = nullptr;

namespace {
const tl::StaticReset resetInstance([] { touchScript::instance_touchScript = nullptr; });
}

void touchScript::Awake() {
    instance_touchScript = this;
}

void touchScript::OnDestroy() {
    // A later detector may have taken the pointer over already, and destroying an older one must
    // not clear it.
    if (instance_touchScript == this) instance_touchScript = nullptr;
}

}  // namespace game
