#pragma once
// A camera: a perspective view from its object along the object's forward axis, on the
// 1280x720 reference screen (X right, Y down, from the top-left corner).
//
// The main camera is the running camera with the highest depth; among equals, the one
// enabled last. So switching a camera rig's object on makes it the view, and switching it
// off hands the view back to the camera that had it before.
#include "platform/math/ray.h"
#include "platform/math/reference_screen.h"
#include "platform/math/space.h"
#include "platform/scene/component.h"

namespace tl {

class Camera : public Component {
public:
    static constexpr const char* kTypeName = "Camera";
    static void describe(ComponentType& type);

    static constexpr float kReferenceWidth = ::tl::kReferenceWidth;
    static constexpr float kReferenceHeight = ::tl::kReferenceHeight;

    ~Camera() override;

    float fieldOfView = 60.f;  // vertical, degrees
    float nearClip = 0.3f;
    float farClip = 1000.f;
    float depth = 0.f;

    // The engine's main camera (see CameraRegistry); nullptr when no camera is running.
    static Camera* main();

    // The ray from the camera's position through a reference-screen point.
    Ray screenPointToRay(Vec2 screenPoint) const;
    // Where a world point appears on the reference screen; z is its distance in front of the
    // camera along its forward axis (negative behind it).
    Vec3 worldToScreenPoint(Vec3 worldPoint) const;

    // The lens as drawn and as rays see it: values that are not usable are replaced (field
    // of view held to 1..179 degrees, 60 when not a number; near 0.3 unless positive; far
    // 1000 times near unless clearly beyond it).
    float usableFieldOfView() const;
    float usableNearClip() const;
    float usableFarClip() const;

    void OnEnable();
    void OnDisable();

private:
    float halfHeightAtUnitDistance() const;
};

}  // namespace tl
