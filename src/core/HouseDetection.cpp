/*
 * Swaps roofs when a collider tagged "Connect" enters: the load and GreenRoof are hidden and Roof
 * is shown. Other tags are ignored, and either roof may be unassigned.
 */
#include "core/HouseDetection.h"

#include "platform/physics/collider.h"
#include "platform/scene/game_object.h"
#include "platform/scene/type_builder.h"

namespace game {

void HouseDetection::describe(tl::ComponentType& type) {
    tl::TypeBuilder<HouseDetection>(type)
        .field("GreenRoof", &HouseDetection::GreenRoof)
        .field("Roof", &HouseDetection::Roof);
}

void HouseDetection::OnTriggerEntered(tl::Collider& other) {
    if (!other.gameObject().compareTag("Connect")) return;
    other.gameObject().setActive(false);
    if (GreenRoof) GreenRoof->setActive(false);
    if (Roof) Roof->setActive(true);
}

}  // namespace game
