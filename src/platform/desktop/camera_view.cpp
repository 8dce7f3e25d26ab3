#include "platform/desktop/camera_view.h"

#include <glm/ext/matrix_clip_space.hpp>
#include <glm/ext/matrix_transform.hpp>

#include "platform/scene/world.h"

namespace tl {

CameraView defaultCameraView() {
    CameraView view;
    view.rotation = lookRotation(Vec3(0.f) - view.position);
    return view;
}

CameraView chooseCameraView(const World&) {
    // No camera component exists in the scenes yet.
    return defaultCameraView();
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
