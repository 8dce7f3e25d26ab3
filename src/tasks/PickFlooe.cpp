/*
 * A touch by a "Hand" object hides the arrow, shows the drop place and glides the floor onto that
 * hand over one second. Unlike the rods and the side wall, the floor neither tests nor sets
 * PickTrunFork::isFree, although EnterStructure clears that flag when the floor arrives.
 */
#include "tasks/PickFlooe.h"

#include <cassert>

#include "platform/physics/collider.h"
#include "platform/scene/game_object.h"
#include "platform/scene/transform.h"
#include "platform/scene/type_builder.h"
#include "platform/tween/tween_system.h"

namespace game {

namespace {
constexpr double kCarrySeconds = 1.0;
constexpr tl::Vec3 kOnHand{-0.15f, 3.57f, -0.42f};
constexpr tl::Vec3 kOnHandRotation{94.892f, -175.756f, 0.4339905f};
}  // namespace

void PickFlooe::describe(tl::ComponentType& type) {
    tl::TypeBuilder<PickFlooe>(type)
        .field("ShowDropPoint", &PickFlooe::ShowDropPoint)
        .field("Arrow", &PickFlooe::Arrow);
}

void PickFlooe::OnTriggerEntered(tl::Collider& other) {
    if (!other.gameObject().compareTag("Hand")) return;
    assert(ShowDropPoint && Arrow);
    Arrow->setActive(false);
    ShowDropPoint->setActive(true);
    tl::Transform& floor = transform();
    // kOnHand and kOnHandRotation are local values, so they describe a pose on the hand once the
    // floor is its child.
    floor.setParent(&other.gameObject().transform(), true);
    tl::tweenLocalMove(*this, floor, kOnHand, kCarrySeconds);
    tl::tweenLocalRotate(*this, floor, kOnHandRotation, kCarrySeconds);
}

}  // namespace game
