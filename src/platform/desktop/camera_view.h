#pragma once
// Where the 3D view is drawn from, and the matrices that follow from it.
#include "platform/math/space.h"

namespace tl {

class World;

struct CameraView {
    Vec3 position{0.f, 9.f, -16.f};
    Quat rotation{1.f, 0.f, 0.f, 0.f};
    float verticalFov = 60.f;  // degrees
    float nearClip = 0.3f;
    float farClip = 1000.f;
};

// The one place that decides which camera the desktop draws from: the main camera
// (Camera::main), or a fixed view of the origin when none is running.
CameraView chooseCameraView(const World& world);

// The fixed view: above and behind the origin, looking at it.
CameraView defaultCameraView();

// World to view space. View space keeps the engine's hand: +X right, +Y up, +Z forward.
Mat4 viewMatrix(const CameraView& view);
// View space to clip space for a viewport of the given width / height.
Mat4 projectionMatrix(const CameraView& view, float aspect);

}  // namespace tl
