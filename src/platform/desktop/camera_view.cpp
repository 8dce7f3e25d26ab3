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
    // The lens the camera's own rays use, so taps hit what is drawn.
    view.verticalFov = camera->usableFieldOfView();
    view.nearClip = camera->usableNearClip();
    view.farClip = camera->usableFarClip();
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
