#include "platform/desktop/camera_view.h"

#include <glm/ext/matrix_clip_space.hpp>
#include <glm/ext/matrix_transform.hpp>

#include <algorithm>
#include <cmath>

#include "platform/camera/camera.h"
#include "platform/scene/transform.h"

namespace tl {

CameraView defaultCameraView() {
    CameraView view;
    view.rotation = lookRotation(Vec3(0.f) - view.position);
    return view;
}

CameraView chooseCameraView(const World&) {
    // The main camera: the running one of highest depth, the one switched on last among
    // equals (camera rigs and cut-scene cameras take over by being switched on).
    const Camera* camera = Camera::main();
    if (!camera) return defaultCameraView();
    CameraView view;
    view.position = camera->transform().position();
    view.rotation = camera->transform().rotation();
    // The camera's own ray casts clamp the same way, so taps hit what is drawn.
    view.verticalFov =
        std::isfinite(camera->fieldOfView) ? std::clamp(camera->fieldOfView, 1.f, 179.f) : 60.f;
    view.nearClip =
        std::isfinite(camera->nearClip) && camera->nearClip > 0.f ? camera->nearClip : 0.3f;
    view.farClip = std::isfinite(camera->farClip) && camera->farClip > view.nearClip * 1.001f
                       ? camera->farClip
                       : view.nearClip * 1000.f;
    return view;
}

Mat4 viewMatrix(const CameraView& view) {
    Mat4 cameraToWorld = glm::translate(Mat4(1.f), view.position) * glm::mat4_cast(view.rotation);
    return glm::inverse(cameraToWorld);
}

Mat4 projectionMatrix(const CameraView& view, float aspect) {
    // Left-handed with depth -1..1: view +Z goes into the screen, as OpenGL's clip space does.
    return glm::perspectiveLH_NO(glm::radians(view.verticalFov), aspect, view.nearClip,
                                 view.farClip);
}

}  // namespace tl
