/*
 * When the truck's "Player" collider enters, the handler climbs to the truck's root, freezes it
 * and sets it to this spot's pose. It then swaps the driving controls and camera for the crane's,
 * shows the drop target and moves the house under the container.
 */
#include "tasks/TrailerTruckDestination.h"

#include <cassert>

#include "platform/packages/vehicle_controller.h"
#include "platform/physics/collider.h"
#include "platform/physics/rigid_body.h"
#include "platform/scene/game_object.h"
#include "platform/scene/transform.h"
#include "platform/scene/type_builder.h"

namespace game {

void TrailerTruckDestination::describe(tl::ComponentType& type) {
    using T = TrailerTruckDestination;
    tl::TypeBuilder<T>(type)
        .field("PivraCraneCam", &T::PivraCraneCam)
        .field("PivraTrailerCam", &T::PivraTrailerCam)
        .field("CraneControls", &T::CraneControls)
        .field("CarControls", &T::CarControls)
        .field("Container", &T::Container)
        .field("House", &T::House)
        .field("DropGreenHouse", &T::DropGreenHouse);
}

void TrailerTruckDestination::OnTriggerEntered(tl::Collider& other) {
    if (!other.gameObject().compareTag("Player")) return;
    tl::Transform* at = &other.transform();
    // Three steps up: from the collider to its parent, to the grandparent, and then to the truck,
    // which holds the rigid body and the driving component. A different nesting depth would select
    // the wrong object or trip the assert.
    for (int level = 0; level < 3; ++level) {
        at = at->parent();
        assert(at && "the \"Player\" collider sits three levels below the truck");
    }
    tl::GameObject& truck = at->gameObject();
    auto* body = truck.getComponent<tl::RigidBody>();
    auto* driving = truck.getComponent<tl::VehicleController>();
    assert(body && driving);
    assert(PivraCraneCam && PivraTrailerCam && CraneControls && CarControls);
    assert(Container && House && DropGreenHouse);

    // The spot's shape is its mesh: once the truck has reached it, it is not drawn again.
    gameObject().shape.reset();
    // Frozen before it is placed, so the truck's remaining motion does not carry it off the pose
    // set below.
    body->freezeAll();
    // Left set: the frozen body holds the truck, and the driving bridge goes off below.
    driving->canControl = true;
    truck.transform().setRotation(transform().rotation());
    truck.transform().setPosition(transform().position());
    CraneControls->setActive(true);
    CarControls->setActive(false);
    PivraTrailerCam->setActive(false);
    PivraCraneCam->setActive(true);
    DropGreenHouse->setActive(true);
    // Done after the truck has been placed, so a house still attached to the truck moves to the
    // parking pose with it before it changes parent.
    House->transform().setParent(&Container->transform(), true);
}

}  // namespace game
