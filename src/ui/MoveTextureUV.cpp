#include "ui/MoveTextureUV.h"

#include "platform/engine.h"
#include "platform/scene/game_object.h"
#include "platform/scene/type_builder.h"
#include "platform/time/clock.h"

namespace game {

void MoveTextureUV::describe(tl::ComponentType& type) {
    tl::TypeBuilder<MoveTextureUV>(type)
        .field("x", &MoveTextureUV::x)
        .field("y", &MoveTextureUV::y);
}

void MoveTextureUV::Start() {
    auto& shape = gameObject().shape;
    rend = shape ? &*shape : nullptr;
}

void MoveTextureUV::Update() {
    if (!rend) return;
    // Absolute, from scaled game time: it stands still while the time scale is 0.
    const double t = tl::engine().clock().time();
    rend->uvOffset = tl::Vec2(static_cast<float>(t * x), static_cast<float>(t * y));
}

}  // namespace game
