/*
 * Finds a scene's live root objects by filtering the world's object list, whose order the result
 * keeps.
 */
#include "platform/scene/scene.h"

#include "platform/scene/world.h"

namespace tl {

std::vector<GameObject*> Scene::roots(const World& world) const {
    std::vector<GameObject*> out;
    for (const auto& o : world.objects())
        if (o->scene() == this && !o->transform().parent() && !o->isDestroyed())
            out.push_back(o.get());
    return out;
}

}  // namespace tl
