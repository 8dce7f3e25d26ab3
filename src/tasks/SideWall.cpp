/*
 * Marks the hand as occupied and swaps the arrow for the drop place, but does not move the wall
 * itself; PickTrunFork does the carrying.
 */
#include "tasks/SideWall.h"

#include <cassert>

#include "platform/physics/collider.h"
#include "platform/scene/game_object.h"
#include "platform/scene/type_builder.h"
#include "tasks/PickTrunFork.h"

namespace game {

void SideWall::describe(tl::ComponentType& type) {
    tl::TypeBuilder<SideWall>(type)
        .field("ShowDropPoint", &SideWall::ShowDropPoint)
        .field("arrow", &SideWall::arrow);
}

void SideWall::OnTriggerEntered(tl::Collider& other) {
    if (!other.gameObject().compareTag("Hand") || PickTrunFork::isFree) return;
    assert(ShowDropPoint && arrow);
    // Rods and further side walls are refused from here until Structure2 or EnterStructure clears
    // the flag.
    PickTrunFork::isFree = true;
    arrow->setActive(false);
    ShowDropPoint->setActive(true);
}

}  // namespace game
