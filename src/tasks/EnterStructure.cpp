#include "tasks/EnterStructure.h"

#include <cassert>

#include "platform/physics/collider.h"
#include "platform/scene/game_object.h"
#include "platform/scene/type_builder.h"
#include "tasks/PickTrunFork.h"
#include "tasks/Structure2.h"

namespace game {

void EnterStructure::describe(tl::ComponentType& type) {
    using E = EnterStructure;
    tl::TypeBuilder<E>(type)
        .field("Duplicate", &E::Duplicate)
        .field("w1", &E::w1)
        .field("w2", &E::w2)
        .field("w3", &E::w3)
        .field("w4", &E::w4)
        .field("a1", &E::a1)
        .field("a2", &E::a2)
        .field("a3", &E::a3)
        .field("a4", &E::a4);
}

void EnterStructure::Awake() {
    // The pieces placed start from 0 in each play of the level. The floor's place is where
    // that is known: it is built with the level and active from its start, while piece
    // places may first come to life when the floor arrives (among a1 to a4).
    Structure2::CountComplete = 0;
}

void EnterStructure::OnTriggerEntered(tl::Collider& other) {
    if (!other.gameObject().compareTag("WoodFloor")) return;
    assert(Duplicate && w1 && w2 && w3 && w4 && a1 && a2 && a3 && a4);
    for (tl::GameObject* w : {w1, w2, w3, w4}) {
        auto* box = w->getComponent<tl::BoxCollider>();
        assert(box);
        box->setEnabled(true);
    }
    for (tl::GameObject* a : {a1, a2, a3, a4}) a->setActive(true);
    PickTrunFork::isFree = false;
    Duplicate->setActive(true);
    other.gameObject().setActive(false);
    gameObject().setActive(false);
}

}  // namespace game
