/*
 * The shared flag decides which object stays: the first Awake finds it false, registers its object
 * with the scene manager and sets it; an Awake that finds it true destroys its own object.
 */
#include "core/DontDestroyOnLoad.h"

#include "platform/app/log.h"
#include "platform/app/statics.h"
#include "platform/engine.h"
#include "platform/scene/game_object.h"
#include "platform/scene/scene_manager.h"

namespace game {

bool DontDestroyOnLoad::created = false;

namespace {
const tl::StaticReset resetCreated([] { DontDestroyOnLoad::created = false; });
}

void DontDestroyOnLoad::Awake() {
    tl::engine().log().write("Dont destroy : " + gameObject().name());
    if (created) {
        tl::engine().world().destroy(gameObject());
        return;
    }
    tl::engine().scenes().keepAcrossLoads(gameObject());
    created = true;
}

}  // namespace game
