/*
 * Parks the loader on the drop point when its "Loader" collider enters, frees the four trunks and
 * shows the trailer button. The collider is only a part of the loader, so the code climbs to the
 * object holding the rigid body and the VehicleController and acts on that one.
 */
#include "tasks/DroppointScript.h"

#include <cassert>

#include "platform/packages/vehicle_controller.h"
#include "platform/physics/collider.h"
#include "platform/physics/rigid_body.h"
#include "platform/scene/game_object.h"
#include "platform/scene/transform.h"
#include "platform/scene/type_builder.h"

namespace game {

void DroppointScript::describe(tl::ComponentType& type) {
    using D = DroppointScript;
    tl::TypeBuilder<D>(type)
        .field("BtnTrailer", &D::BtnTrailer)
        .field("g1", &D::g1)
        .field("g2", &D::g2)
        .field("g3", &D::g3)
        .field("g4", &D::g4);
}

void DroppointScript::OnTriggerEntered(tl::Collider& other) {
    if (!other.gameObject().compareTag("Loader")) return;
    // From the collider one parent up is the part, and one more is the loader itself.
    tl::Transform* part = other.transform().parent();
    assert(part && part->parent() && "the \"Loader\" collider sits two levels below the loader");
    tl::GameObject& loader = part->parent()->gameObject();
    auto* body = loader.getComponent<tl::RigidBody>();
    auto* driving = loader.getComponent<tl::VehicleController>();
    assert(body && driving);
    assert(BtnTrailer && g1 && g2 && g3 && g4);

    // The point's shape is its mesh: once the loader has reached it, it is not drawn again.
    gameObject().shape.reset();
    body->freezeAll();
    driving->canControl = false;
    // The loader takes the point's exact pose, whatever angle it drove in at.
    loader.transform().setRotation(transform().rotation());
    loader.transform().setPosition(transform().position());
    // With their constraints cleared the trunks are free to move under physics; each of the four
    // needs a rigid body.
    for (tl::GameObject* trunk : {g1, g2, g3, g4}) {
        auto* trunkBody = trunk->getComponent<tl::RigidBody>();
        assert(trunkBody);
        trunkBody->clearConstraints();
    }
    BtnTrailer->setActive(true);
}

}  // namespace game
