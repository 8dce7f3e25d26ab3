#pragma once
// Draws the 3D view: sky, ground and every shape of the scene, lit by a sun that casts
// shadows.
#include <memory>
#include <string>
#include <vector>

#include "platform/desktop/camera_view.h"
#include "platform/desktop/gl_program.h"
#include "platform/desktop/screen_layout.h"
#include "platform/math/space.h"

namespace tl {

class World;

class SceneRenderer {
public:
    SceneRenderer();
    ~SceneRenderer();
    SceneRenderer(const SceneRenderer&) = delete;
    SceneRenderer& operator=(const SceneRenderer&) = delete;

    // Needs a current OpenGL 3.3 context with its functions loaded.
    bool init(std::string& error);
    // Draws into `viewport` of the bound framebuffer (which it keeps bound).
    void draw(const World& world, const CameraView& camera, PixelRect viewport);

    // The colour of the sky straight ahead at the horizon, for tests that look for it.
    static Vec3 horizonColor();

private:
    struct DrawItem {
        Mat4 model;
        glm::mat3 normalMatrix;
        Vec4 color;
        const GpuMesh* mesh;
        float distance;  // from the camera, for sorting see-through shapes
    };

    void collect(const World& world, const CameraView& camera);
    Mat4 lightViewProjection(const CameraView& camera) const;
    void drawShadowMap(const Mat4& lightViewProj);
    void drawSky(const Mat4& viewProj);
    void beginLit(const Mat4& viewProj, const Mat4& lightViewProj, const CameraView& camera);
    void drawItem(const DrawItem& item);
    void drawGround(const CameraView& camera);

    GlProgram lit_, depth_, sky_;
    // Uniform locations, looked up once.
    GLint litModel_ = -1, litNormal_ = -1, litColor_ = -1, litGround_ = -1;
    GLint litViewProj_ = -1, litLightViewProj_ = -1, litCamera_ = -1;
    GLint depthModel_ = -1, depthLightViewProj_ = -1, skyInverseViewProj_ = -1;
    GpuMesh box_, cylinder_, sphere_;
    GLuint emptyVao_ = 0;
    GLuint shadowFbo_ = 0, shadowTexture_ = 0;
    std::vector<DrawItem> opaque_, transparent_;
};

}  // namespace tl
