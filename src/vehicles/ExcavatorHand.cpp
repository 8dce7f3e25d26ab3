#include "vehicles/ExcavatorHand.h"

#include <cassert>

#include "platform/anim/animator.h"
#include "platform/app/statics.h"
#include "platform/physics/collider.h"
#include "platform/scene/game_object.h"
#include "platform/scene/transform.h"
#include "platform/scene/type_builder.h"
#include "platform/tween/tween_system.h"

namespace game {

std::int32_t ExcavatorHand::CountTrunksPicked = 0;
bool ExcavatorHand::isFree = true;

namespace {
void resetShared() {
    ExcavatorHand::CountTrunksPicked = 0;
    ExcavatorHand::isFree = true;
}
const tl::StaticReset resetAtProgramStart(&resetShared);

constexpr int kMaxTrunks = 4;
const tl::Vec3 kHeldPosition{0.048f, 0.319f, -0.403f};
const tl::Vec3 kHeldRotation{206.089f, 158.069f, 88.6229f};
}  // namespace

void ExcavatorHand::describe(tl::ComponentType& type) {
    tl::TypeBuilder<ExcavatorHand>(type).field("HandFinger", &ExcavatorHand::HandFinger);
}

void ExcavatorHand::Awake() {
    // Each play of the level builds its grapple afresh. Starting again from a free grapple
    // and no trunks lets a replay in the same run load the trailer again (the count would
    // otherwise stay past 4, and a trunk held when the level ended would keep it closed).
    resetShared();
}

void ExcavatorHand::OnTriggerEntered(tl::Collider& other) {
    if (!other.gameObject().compareTag("trunk")) return;
    if (!isFree) return;
    ++CountTrunksPicked;
    if (CountTrunksPicked > kMaxTrunks) return;
    isFree = false;

    assert(HandFinger);
    auto* fingers = HandFinger->getComponent<tl::Animator>();
    assert(fingers);
    fingers->setEnabled(true);
    fingers->setBool("Close", true);
    fingers->setBool("Open", false);

    tl::Transform& trunk = other.gameObject().transform();
    trunk.setParent(&transform());
    tl::tweenLocalMove(*this, trunk, kHeldPosition, 1.0);
    tl::tweenLocalRotate(*this, trunk, kHeldRotation, 1.0);
}

}  // namespace game
