/*
 * Swaps the arriving blocks and the two point objects for the two PointWood objects, then
 * completes the level after a delay. The four fields must be set before a "WoodenBlocks" collider
 * enters.
 */
#include "tasks/DetctionCube.h"

#include <cassert>

#include "core/GameManager.h"
#include "platform/physics/collider.h"
#include "platform/scene/game_object.h"
#include "platform/scene/type_builder.h"

namespace game {

namespace {
constexpr double kCompleteDelay = 2.0;
}

void DetctionCube::describe(tl::ComponentType& type) {
    using D = DetctionCube;
    tl::TypeBuilder<D>(type)
        .field("point1", &D::point1)
        .field("point2", &D::point2)
        .field("PointWood1", &D::PointWood1)
        .field("PointWood2", &D::PointWood2);
}

void DetctionCube::OnTriggerEntered(tl::Collider& other) {
    if (!other.gameObject().compareTag("WoodenBlocks")) return;
    assert(point1 && point2 && PointWood1 && PointWood2);
    // The carried object is hidden rather than moved; PointWood1 and PointWood2 appear in its
    // stead.
    other.gameObject().setActive(false);
    point1->setActive(false);
    point2->setActive(false);
    PointWood1->setActive(true);
    PointWood2->setActive(true);
    startSequence(StartAnimation());
}

tl::Sequence DetctionCube::StartAnimation() {
    co_await tl::seconds(kCompleteDelay);
    // The manager is looked up after the wait, and without one the sequence simply ends.
    if (GameManager::Instance) GameManager::Instance->LevelComplete();
}

}  // namespace game
