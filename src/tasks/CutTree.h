#pragma once
// A tree marker: the worker stepping in is set in front of the tree, held still, and the
// swing button appears. It acts once.
#include "platform/scene/component.h"

namespace tl {
class Collider;
class GameObject;
}  // namespace tl

namespace game {

class CutTree : public tl::Component {
public:
    static constexpr const char* kTypeName = "CutTree";
    static void describe(tl::ComponentType& type);

    tl::GameObject* CutTreeBtn = nullptr;

    void OnTriggerEntered(tl::Collider& other);
};

}  // namespace game
