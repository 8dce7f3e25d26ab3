/*
 * Receives trunks at the trailer and, after the fourth, passes the level from the excavator to the
 * loader. Each arrival opens the hand, marks it free and uses ExcavatorHand::CountTrunksPicked to
 * choose which stacked model, g1 to g4, replaces the trunk. The count is read here and not
 * changed. The fourth arrival also runs endLoading, which swaps control, camera and minimap target
 * and switches this trigger off.
 */
#include "tasks/TrunkDetected.h"

#include <cassert>
#include <cmath>
#include <numbers>

#include "platform/anim/animator.h"
#include "platform/packages/minimap.h"
#include "platform/packages/vehicle_controller.h"
#include "platform/physics/collider.h"
#include "platform/physics/rigid_body.h"
#include "platform/scene/game_object.h"
#include "platform/scene/transform.h"
#include "platform/scene/type_builder.h"
#include "platform/tween/tween_system.h"
#include "vehicles/ExcavatorHand.h"

namespace game {

namespace {
// Position and rotation are local to the trailer, matching the parent set before the tweens start.
constexpr tl::Vec3 kOnTrailerPosition{-2.65f, 1.28f, -0.61f};
constexpr tl::Vec3 kOnTrailerRotation{291.59f, 95.023f, -8.718f};
constexpr double kPlaceSeconds = 0.5;
// The move ends at 0.5 seconds, while the turn starts at 2 and ends at 2.5, so a trunk that stays
// visible slides into place first and turns afterwards.
constexpr double kRotateDelay = 2.0;

constexpr tl::Vec3 kBullDozerParking{23.41326f, 6.730258f, 56.41515f};
// The bulldozer's parking turn is given as 178.473 radians about y, not degrees: 145.75
// degrees once the whole turns are taken off.
float bullDozerYawDegrees() {
    // 178.473 radians is about 10225.75 degrees; taking off 28 whole turns (10080) leaves 145.75.
    // The arithmetic stays in double until the final cast so that the large angle loses little
    // precision.
    const double degrees = 178.473 * 180.0 / std::numbers::pi;
    return static_cast<float>(std::fmod(degrees, 360.0));
}

tl::VehicleController& drivingOf(tl::GameObject& vehicle) {
    auto* driving = vehicle.getComponent<tl::VehicleController>();
    assert(driving && "a vehicle carries its driving component");
    return *driving;
}
}  // namespace

void TrunkDetected::describe(tl::ComponentType& type) {
    using T = TrunkDetected;
    tl::TypeBuilder<T>(type)
        .field("Trailer", &T::Trailer)
        .field("Loader", &T::Loader)
        .field("PivraCamera", &T::PivraCamera)
        .field("PivraExcava", &T::PivraExcava)
        .field("BullDozer", &T::BullDozer)
        .field("HandAnnim", &T::HandAnnim)
        .field("g1", &T::g1)
        .field("g2", &T::g2)
        .field("g3", &T::g3)
        .field("g4", &T::g4)
        .field("ExcavatorControls", &T::ExcavatorControls)
        .field("Minimap", &T::Minimap)
        .field("DropPoint", &T::DropPoint);
}

void TrunkDetected::OnTriggerEntered(tl::Collider& other) {
    tl::GameObject& trunk = other.gameObject();
    if (!trunk.compareTag("trunk")) return;
    // The fields needed for every trunk are checked here; those for the handover are checked in
    // endLoading, when the fourth trunk arrives.
    assert(Trailer && HandAnnim && g1 && g2 && g3 && g4);

    tl::Transform& t = trunk.transform();
    t.setParent(&Trailer->transform());
    auto* fingers = HandAnnim->getComponent<tl::Animator>();
    assert(fingers);
    // "Open" and "Close" are separate animator flags, so both are written to keep them opposite.
    fingers->setBool("Open", true);
    fingers->setBool("Close", false);
    tl::tweenLocalMove(*this, t, kOnTrailerPosition, kPlaceSeconds);
    tl::tweenLocalRotate(*this, t, kOnTrailerRotation, kPlaceSeconds).delay(kRotateDelay);
    // This flag has the opposite sense to PickTrunFork::isFree: it is raised when the load is let
    // go, whereas the other is lowered.
    ExcavatorHand::isFree = true;

    // The stacked model stands in for the trunk it counts; a trunk that was never gripped
    // (count 0) or one past the fourth stays where the tweens put it.
    switch (ExcavatorHand::CountTrunksPicked) {
        case 1:
            g1->setActive(true);
            trunk.setActive(false);
            break;
        // With a count of 2 the real trunk is hidden and g2 joins g1, which was shown on the first
        // arrival, so the stack grows by one model each time.
        case 2:
            trunk.setActive(false);
            g2->setActive(true);
            break;
        case 3:
            trunk.setActive(false);
            g3->setActive(true);
            break;
        case 4:
            trunk.setActive(false);
            g4->setActive(true);
            // Called last because it deactivates this object, after the trunk and its stacked
            // model have been dealt with.
            endLoading();
            break;
        default:
            break;
    }
}

// Runs once the fourth trunk is on the trailer. The loader needs both its control flag set and its
// body's constraints cleared before it can be driven.
void TrunkDetected::endLoading() {
    assert(Loader && BullDozer && Minimap && DropPoint);
    assert(PivraCamera && PivraExcava && ExcavatorControls);
    auto* minimap = Minimap->getComponent<tl::Minimap>();
    assert(minimap);
    minimap->target = Loader;
    drivingOf(*Loader).canControl = true;
    auto* loaderBody = Loader->getComponent<tl::RigidBody>();
    assert(loaderBody);
    loaderBody->clearConstraints();
    // Control is taken from the bulldozer before it is moved to its parking pose, which is local
    // to its parent.
    drivingOf(*BullDozer).canControl = false;
    BullDozer->transform().setLocalPosition(kBullDozerParking);
    BullDozer->transform().setLocalRotation(tl::angleAxis(bullDozerYawDegrees(), tl::kUp));
    DropPoint->setActive(true);
    // Going inactive does not cut this method short, so the camera and control changes below still
    // take place. It keeps later trunks from triggering the handover again.
    gameObject().setActive(false);
    PivraCamera->setActive(true);
    PivraExcava->setActive(false);
    ExcavatorControls->setActive(false);
}

}  // namespace game
