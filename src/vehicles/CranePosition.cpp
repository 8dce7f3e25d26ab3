/*
 * On start this applies the same marker-for-structure swap as ConnectDEtect, but leaves the
 * structure's Level07Complete untouched.
 */
#include "vehicles/CranePosition.h"

#include <cassert>

#include "platform/scene/game_object.h"
#include "platform/scene/type_builder.h"

namespace game {

void CranePosition::describe(tl::ComponentType& type) {
    tl::TypeBuilder<CranePosition>(type)
        .field("Crane", &CranePosition::Crane)
        .field("GreenHouse", &CranePosition::GreenHouse)
        .field("House", &CranePosition::House);
}

void CranePosition::Start() {
    assert(Crane && GreenHouse && House);
    // The coordinates are local, so they hold only relative to the crane's current parent.
    Crane->transform().setLocalPosition({117.81f, 23.16f, -48.96f});
    GreenHouse->setActive(false);
    House->setActive(true);
}

}  // namespace game
