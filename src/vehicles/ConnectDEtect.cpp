/*
 * A collider whose object is tagged "Connect" entering the trigger switches the marker off and the
 * structure on, enables the structure's Level07Complete, then switches the container off.
 */
#include "vehicles/ConnectDEtect.h"

#include <cassert>

#include "core/Level07Complete.h"
#include "platform/physics/collider.h"
#include "platform/scene/game_object.h"
#include "platform/scene/type_builder.h"

namespace game {

void ConnectDEtect::describe(tl::ComponentType& type) {
    tl::TypeBuilder<ConnectDEtect>(type)
        .field("GreenHouse", &ConnectDEtect::GreenHouse)
        .field("House", &ConnectDEtect::House)
        .field("Container", &ConnectDEtect::Container);
}

void ConnectDEtect::OnTriggerEntered(tl::Collider& other) {
    if (!other.gameObject().compareTag("Connect")) return;
    // The tag test comes first, so colliders with other tags never reach these checks.
    assert(GreenHouse && House && Container);
    GreenHouse->setActive(false);
    House->setActive(true);
    Level07Complete* done = House->getComponent<Level07Complete>();
    assert(done && "the finished structure carries Level07Complete");
    done->setEnabled(true);
    // If this container is the load on a Connectable hook, being inactive makes holdsLoad() false
    // there, which frees the hook for another load.
    Container->setActive(false);
}

}  // namespace game
