/*
 * Reacts to a collider tagged "Connect" by showing OrigHouse, enabling its Level07Complete and
 * hiding both the load and GreenHouse.
 */
#include "core/Level09Drop.h"

#include "core/Level07Complete.h"
#include "platform/physics/collider.h"
#include "platform/scene/game_object.h"
#include "platform/scene/type_builder.h"

namespace game {

void Level09Drop::describe(tl::ComponentType& type) {
    tl::TypeBuilder<Level09Drop>(type)
        .field("GreenHouse", &Level09Drop::GreenHouse)
        .field("OrigHouse", &Level09Drop::OrigHouse);
}

void Level09Drop::OnTriggerEntered(tl::Collider& other) {
    if (!other.gameObject().compareTag("Connect")) return;
    if (OrigHouse) {
        OrigHouse->setActive(true);
        // Showing the house is not enough: its Level07Complete is authored disabled, and enabling
        // it starts the countdown to the win.
        if (auto* done = OrigHouse->getComponent<Level07Complete>()) done->setEnabled(true);
    }
    other.gameObject().setActive(false);
    if (GreenHouse) GreenHouse->setActive(false);
}

}  // namespace game
