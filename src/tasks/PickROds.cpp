/*
 * A touch by a "Hand" object that carries nothing claims the hand through the shared
 * PickTrunFork::isFree flag, shows the drop place and glides the rods onto the hand. The flag
 * stays set until a place such as Structure2 takes the piece and clears it.
 */
#include "tasks/PickROds.h"

#include <cassert>

#include "platform/physics/collider.h"
#include "platform/scene/game_object.h"
#include "platform/scene/transform.h"
#include "platform/scene/type_builder.h"
#include "platform/tween/tween_system.h"
#include "tasks/PickTrunFork.h"

namespace game {

namespace {
constexpr double kCarrySeconds = 1.0;
constexpr tl::Vec3 kOnHand{-0.12f, 4.76f, -0.17f};
constexpr tl::Vec3 kOnHandRotation{-0.037f, 183.812f, -0.037f};
}  // namespace

void PickROds::describe(tl::ComponentType& type) {
    tl::TypeBuilder<PickROds>(type)
        .field("ShowDropPoint", &PickROds::ShowDropPoint)
        .field("arrow", &PickROds::arrow);
}

void PickROds::OnTriggerEntered(tl::Collider& other) {
    if (!other.gameObject().compareTag("Hand") || PickTrunFork::isFree) return;
    assert(ShowDropPoint && arrow);
    // Claimed at once, not when the one-second glide ends, so another piece that tests the flag is
    // refused while the rods are still moving.
    PickTrunFork::isFree = true;
    arrow->setActive(false);
    ShowDropPoint->setActive(true);
    tl::Transform& rods = transform();
    rods.setParent(&other.gameObject().transform(), true);
    tl::tweenLocalMove(*this, rods, kOnHand, kCarrySeconds);
    tl::tweenLocalRotate(*this, rods, kOnHandRotation, kCarrySeconds);
}

}  // namespace game
