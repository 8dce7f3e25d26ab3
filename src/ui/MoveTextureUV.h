#pragma once
// Scrolls the texture of its own shape with game time (a conveyor belt, running water).
#include "platform/scene/component.h"

namespace tl {
struct Shape;
}

namespace game {

class MoveTextureUV : public tl::Component {
public:
    static constexpr const char* kTypeName = "MoveTextureUV";
    static void describe(tl::ComponentType& type);

    // Texture widths (x) and heights (y) per second of game time.
    float x = 0.5f;
    float y = 0.f;

    void Start();
    void Update();

private:
    // The shape of its own object; each object's shape is its own, so others never scroll.
    tl::Shape* rend = nullptr;
};

}  // namespace game
