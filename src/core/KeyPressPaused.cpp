/*
 * Polls four key codes in Update and sets the engine clock's time scale to 0, 0.05, 0.3 or 1. The
 * codes are described fields, so the keys can differ from the defaults.
 */
#include "core/KeyPressPaused.h"

#include "platform/engine.h"
#include "platform/input/input.h"
#include "platform/scene/type_builder.h"
#include "platform/time/clock.h"

namespace game {

void KeyPressPaused::describe(tl::ComponentType& type) {
    tl::TypeBuilder<KeyPressPaused>(type)
        .field("motionSlow0", &KeyPressPaused::motionSlow0)
        .field("motionSlow1", &KeyPressPaused::motionSlow1)
        .field("motionMedium", &KeyPressPaused::motionMedium)
        .field("motionFast", &KeyPressPaused::motionFast);
}

void KeyPressPaused::Update() {
    const tl::Input& input = tl::engine().input();
    tl::Clock& clock = tl::engine().clock();
    // The chain favours the slower setting: if motionSlow0 and motionFast go down in the same
    // frame, the scale becomes 0.
    if (input.keyWentDown(motionSlow0))
        clock.setTimeScale(0.0);
    else if (input.keyWentDown(motionSlow1))
        clock.setTimeScale(0.05);
    else if (input.keyWentDown(motionMedium))
        clock.setTimeScale(0.3);
    else if (input.keyWentDown(motionFast))
        clock.setTimeScale(1.0);
}

}  // namespace game
