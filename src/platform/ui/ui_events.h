#pragma once
// Presses on UI elements, queued by devices or scenarios and dispatched at the start of the
// next frame, right after input is sampled.
#include <vector>

namespace tl {

class GameObject;
class Input;
class World;

class UiEvents {
public:
    // Click is a whole press and release in one frame (down, up, click). A mouse press that
    // began on the element with PointerDown and ends on it sends PointerUpClick (up, click).
    enum class Kind { PointerDown, PointerUp, Click, PointerUpClick };

    void queue(Kind kind, GameObject& target) { pending_.push_back({kind, &target}); }
    // Delivers the queued presses. A press also reaches the scene's pointer, at the
    // element's centre.
    void dispatch(Input& input, const World& world);
    void clear() { pending_.clear(); }

private:
    struct Pending {
        Kind kind;
        GameObject* target;
    };
    std::vector<Pending> pending_;
    std::vector<Pending> dispatching_;
};

}  // namespace tl
