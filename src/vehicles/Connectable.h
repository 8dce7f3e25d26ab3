#pragma once
// The crane's hook: a load tagged `connectedTag` that bumps into it is hung from the hook's
// rigid body by the load's ball joint; the release button removes that joint, and the load
// falls. The hook holds one load at a time.
#include <string>

#include "platform/scene/component.h"

namespace tl {
class GameObject;
class RigidBody;
struct Collision;
}  // namespace tl

namespace game {

class Connectable : public tl::Component {
public:
    static constexpr const char* kTypeName = "Connectable";
    static void describe(tl::ComponentType& type);

    std::string connectedTag;
    // The load coupled last. Not a scene field: it may name an object that has gone since.
    tl::GameObject* currentConnected = nullptr;
    bool isConnect = false;
    bool isButtonPressed = false;  // a release asked for and not yet carried out

    void Awake();
    void OnCollisionBegan(const tl::Collision& collision);
    void Update();
    // Bound to the release button.
    void Detach();

private:
    // Whether the last coupled load still hangs here: a load switched off or taken out of
    // the scene (a drop zone does that) no longer occupies the hook.
    bool holdsLoad() const;

    tl::RigidBody* body_ = nullptr;
};

}  // namespace game
