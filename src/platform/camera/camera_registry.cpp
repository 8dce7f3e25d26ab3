/*
 * Keeps one entry for each running camera, stamped with a growing number, and searches them
 * whenever the main camera is asked for.
 */
#include "platform/camera/camera_registry.h"

#include <algorithm>

#include "platform/camera/camera.h"

namespace tl {

void CameraRegistry::switchedOn(Camera& camera) {
    // Dropping the old entry first prevents duplicates and lets the camera take a fresh, higher
    // number.
    switchedOff(camera);
    running_.push_back({&camera, ++switches_});
}

void CameraRegistry::switchedOff(const Camera& camera) {
    std::erase_if(running_, [&](const Running& r) { return r.camera == &camera; });
}

// Depth is read at each call, so changing it on a running camera takes effect at the next query.
Camera* CameraRegistry::main() const {
    const Running* best = nullptr;
    for (const Running& r : running_)
        if (!best || r.camera->depth > best->camera->depth ||
            (r.camera->depth == best->camera->depth && r.onAt > best->onAt))
            best = &r;
    return best ? best->camera : nullptr;
}

}  // namespace tl
