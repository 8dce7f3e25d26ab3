#pragma once
// The loader's drop point: the loader driving in ("Loader" collider two levels below its
// root) is parked on the point and the unload button is shown. It stays ready to act again.
#include "platform/scene/component.h"

namespace tl {
class Collider;
class GameObject;
}  // namespace tl

namespace game {

class DroppointScript : public tl::Component {
public:
    static constexpr const char* kTypeName = "DroppointScript";
    static void describe(tl::ComponentType& type);

    tl::GameObject* BtnTrailer = nullptr;
    // The trunks of the load, each with a rigid body.
    tl::GameObject* g1 = nullptr;
    tl::GameObject* g2 = nullptr;
    tl::GameObject* g3 = nullptr;
    tl::GameObject* g4 = nullptr;

    void OnTriggerEntered(tl::Collider& other);
};

}  // namespace game
