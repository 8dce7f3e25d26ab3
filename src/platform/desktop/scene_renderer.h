#pragma once
// Draws the 3D view: sky, ground and every shape of the scene, in its colour or its tinted
// texture, lit by a sun that casts soft-edged shadows; in the debug view also the markers
// level authors place (see platform/scene/editor_marker.h).
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "platform/desktop/camera_view.h"
#include "platform/desktop/gl_program.h"
#include "platform/desktop/screen_layout.h"
#include "platform/desktop/shape_textures.h"
#include "platform/math/space.h"

namespace tl {

class World;
class Log;

class SceneRenderer {
public:
    SceneRenderer();
    ~SceneRenderer();
    SceneRenderer(const SceneRenderer&) = delete;
    SceneRenderer& operator=(const SceneRenderer&) = delete;

    // Needs a current OpenGL 3.3 context with its functions loaded. Reads every texture of
    // `texturesDir` (NAME.png is texture NAME) once.
    bool init(const std::filesystem::path& texturesDir, Log& log, std::string& error);
    // Draws into `viewport` of the bound framebuffer (which it keeps bound).
    void draw(const World& world, const CameraView& camera, PixelRect viewport);
    // Draw the editor markers over the scene (off: players never see them).
    void setDebugView(bool on) { debugView_ = on; }

    // The colour of the sky straight ahead at the horizon, for tests that look for it.
    static Vec3 horizonColor();
    // Where shadows fade out, in scene units from the camera: they are whole up to the first
    // and gone past the second.
    static constexpr float kShadowFadeStart = 75.f;
    static constexpr float kShadowFadeEnd = 90.f;

private:
    struct DrawItem {
        Mat4 model;
        glm::mat3 normalMatrix;
        Vec4 color;
        Vec4 uvTransform;  // tiling (x, y), then offset (z, w)
        Vec3 extent;       // world lengths of the shape's own axes, to turn box faces' u
        const GpuMesh* mesh;
        GLuint texture;  // the white texture when the shape has none
        bool boxFaces;
        float distance;  // from the camera, for sorting see-through shapes
    };
    struct MarkerItem {
        Vec3 position;
        float radius;
        Vec4 color;
    };

    void collect(const World& world, const CameraView& camera);
    void collectMarkers(const World& world);
    // `extent`: half the side of the shadowed square, scene units.
    Mat4 lightViewProjection(const CameraView& camera, float aspect, float& extent) const;
    void drawShadowMap(const Mat4& lightViewProj);
    void drawSky(const Mat4& viewProj);
    void beginLit(const Mat4& viewProj, const Mat4& lightViewProj, const CameraView& camera);
    void drawItem(const DrawItem& item);
    void drawGround(const CameraView& camera);
    void drawMarkers(const Mat4& viewProj);

    GlProgram lit_, depth_, sky_, marker_;
    // Uniform locations, looked up once.
    GLint litModel_ = -1, litNormal_ = -1, litColor_ = -1, litGround_ = -1;
    GLint litUvTransform_ = -1, litExtent_ = -1, litBoxFaces_ = -1;
    GLint litViewProj_ = -1, litLightViewProj_ = -1, litCamera_ = -1, litShadowNormalOffset_ = -1;
    GLint depthModel_ = -1, depthLightViewProj_ = -1, skyInverseViewProj_ = -1;
    GLint markerMvp_ = -1, markerColor_ = -1;
    GpuMesh box_, cylinder_, sphere_, wireSphere_;
    GLuint emptyVao_ = 0, white_ = 0, boundTexture_ = 0;
    GLuint shadowFbo_ = 0, shadowTexture_ = 0;
    GLint shadowMapSize_ = 0;
    ShapeTextures textures_;
    bool debugView_ = false;
    std::vector<DrawItem> opaque_, transparent_;
    std::vector<MarkerItem> markers_;
};

}  // namespace tl
