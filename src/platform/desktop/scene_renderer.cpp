/*
 * Turns a World into one frame by sorting its shapes into draw lists and running OpenGL passes
 * over them. init() builds the shaders, meshes, textures and shadow map and must succeed before
 * draw(). Each draw() first collects opaque and see-through shapes, then renders the opaque ones
 * into the shadow map from the sun's side, and then paints sky, ground, opaque shapes, see-through
 * shapes and, in the debug view, markers. The passes share OpenGL state and the member lists, so
 * their order matters: beginLit() must come before any drawItem(), and see-through shapes must
 * follow what they blend over.
 */
#include "platform/desktop/scene_renderer.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <glm/ext/matrix_clip_space.hpp>
#include <glm/ext/matrix_transform.hpp>
#include <glm/gtc/type_ptr.hpp>

#include "platform/scene/editor_marker.h"
#include "platform/scene/game_object.h"
#include "platform/scene/world.h"

namespace tl {

namespace {

// The shadow map's side in texels, where the driver allows it: it covers the view out to
// kShadowFadeEnd, about 190 units across, at some 5 texels per unit.
constexpr GLint kShadowMapSize = 4096;
constexpr float kGroundSize = 4000.f;
// Just below y = 0, so a scene's own floor at 0 wins the depth test.
constexpr float kGroundHeight = -0.02f;
const Vec3 kSunDirection = glm::normalize(Vec3(-0.45f, 0.8f, -0.4f));  // towards the sun
// This is also the fog colour, so far ground fades into the shade the sky has at the horizon
// instead of ending in a visible seam.
const Vec3 kHorizon{0.78f, 0.86f, 0.94f};
const Vec3 kZenith{0.33f, 0.54f, 0.86f};
const Vec4 kGroundColor{0.42f, 0.56f, 0.30f, 1.f};
// The fog's share of a surface's colour is 1 - exp(-(distance / 380)^2): about 63 percent at 380
// units and 98 percent at 760.
constexpr float kFogDensity = 1.f / 380.f;
// Hidden parts of a marker show faintly through what covers them.
constexpr float kHiddenMarkerOpacity = 0.35f;

// Passes world position, normal, shadow position and texture coordinates on to the lit fragment
// shader. For a box face, u and v swap when the second edge is the longer one: on the top of a box
// with extent (6, 0.2, 1) the edges are (1, 6), so they swap, while extent (1, 0.2, 6) gives (6,
// 1) and keeps them. Tiling and offset apply after the swap, so tiling.x always counts along the
// longer edge.
const char* kLitVertex = R"(#version 330 core
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUv;
uniform mat4 uModel;
uniform mat3 uNormalMatrix;
uniform mat4 uViewProj;
uniform mat4 uLightViewProj;
uniform vec4 uUvTransform;
uniform vec3 uExtent;
uniform int uBoxFaces;
uniform float uShadowNormalOffset;
out vec3 vWorld;
out vec3 vNormal;
out vec4 vLight;
out vec2 vUv;
void main() {
    vec4 world = uModel * vec4(aPosition, 1.0);
    vWorld = world.xyz;
    vNormal = uNormalMatrix * aNormal;
    // The shadow lookup starts a little off the surface, along its normal: no self-shadowing
    // speckle on faces turned from the sun, without pushing shadows away from their casters.
    vLight = uLightViewProj * vec4(world.xyz + normalize(vNormal) * uShadowNormalOffset, 1.0);
    vec2 uv = aUv;
    if (uBoxFaces == 1) {
        // A box face's u follows its longer edge: the grain of a plank, the plates of a tread.
        vec3 n = abs(aNormal);
        vec2 edges = n.x > 0.5 ? uExtent.yz : (n.y > 0.5 ? uExtent.zx : uExtent.xy);
        if (edges.y > edges.x) uv = uv.yx;
    }
    vUv = uv * uUvTransform.xy + uUvTransform.zw;
    gl_Position = uViewProj * world;
}
)";

// Light is added up in linear values and encoded with the 1 / 2.2 power at the end, so turning on
// GL_FRAMEBUFFER_SRGB for an sRGB target would encode it twice. Points outside the shadow map
// count as sunlit. The four taps per axis lie at -2.25, -0.75, 0.75 and 2.25 texels, and their
// mean fades to full light between the two uShadowFade distances. Ambient light blends from a warm
// tone on faces looking down to a bluish one on faces looking up.
const char* kLitFragment = R"(#version 330 core
in vec3 vWorld;
in vec3 vNormal;
in vec4 vLight;
in vec2 vUv;
uniform vec4 uColor;
uniform vec3 uSunDirection;
uniform vec3 uCamera;
uniform vec3 uFogColor;
uniform float uFogDensity;
uniform int uGround;
uniform float uShadowTexel;
uniform vec2 uShadowFade;
uniform sampler2DShadow uShadowMap;
uniform sampler2D uTexture;
out vec4 fragColor;

vec3 toLinear(vec3 c) { return pow(c, vec3(2.2)); }

float sunVisibility() {
    vec3 p = vLight.xyz / vLight.w * 0.5 + 0.5;
    if (p.x <= 0.0 || p.x >= 1.0 || p.y <= 0.0 || p.y >= 1.0 || p.z >= 1.0) return 1.0;
    // Percentage-closer filtering: a 4x4 grid of taps a texel and a half apart, each of which
    // the hardware already blends over 2x2 texels, so an edge is a smooth ramp about six
    // texels (a quarter of a unit) wide instead of a stair of whole texels.
    float sum = 0.0;
    for (int x = 0; x < 4; ++x)
        for (int y = 0; y < 4; ++y)
            sum += texture(uShadowMap,
                           vec3(p.xy + (vec2(x, y) - 1.5) * 1.5 * uShadowTexel, p.z - 0.0002));
    float lit = sum / 16.0;
    float fade = smoothstep(uShadowFade.x, uShadowFade.y, length(vWorld - uCamera));
    return mix(lit, 1.0, fade);
}

void main() {
    vec3 n = normalize(vNormal);
    vec4 picture = texture(uTexture, vUv);  // stored as sRGB: this is already light
    vec3 albedo = toLinear(uColor.rgb) * picture.rgb;
    if (uGround == 1) {
        vec2 cell = floor(vWorld.xz / 2.0);
        albedo *= mix(0.9, 1.0, mod(cell.x + cell.y, 2.0));
    }
    float facing = max(dot(n, uSunDirection), 0.0);
    float sun = facing > 0.0 ? facing * sunVisibility() : 0.0;
    vec3 ambient = mix(toLinear(vec3(0.40, 0.36, 0.30)), toLinear(vec3(0.66, 0.76, 0.92)),
                       n.y * 0.5 + 0.5) * 0.6;
    vec3 color = albedo * (ambient + toLinear(vec3(1.0, 0.95, 0.86)) * 1.15 * sun);
    float d = length(vWorld - uCamera) * uFogDensity;
    color = mix(color, toLinear(uFogColor), 1.0 - exp(-d * d));
    fragColor = vec4(pow(color, vec3(1.0 / 2.2)), uColor.a * picture.a);
}
)";

// Attribute 0 must stay the position here as in the lit shader, because both programs draw the
// same meshes.
const char* kDepthVertex = R"(#version 330 core
layout(location = 0) in vec3 aPosition;
uniform mat4 uModel;
uniform mat4 uLightViewProj;
void main() { gl_Position = uLightViewProj * uModel * vec4(aPosition, 1.0); }
)";

const char* kDepthFragment = R"(#version 330 core
void main() {}
)";

const char* kMarkerVertex = R"(#version 330 core
layout(location = 0) in vec3 aPosition;
uniform mat4 uMvp;
void main() { gl_Position = uMvp * vec4(aPosition, 1.0); }
)";

const char* kMarkerFragment = R"(#version 330 core
uniform vec4 uColor;
out vec4 fragColor;
void main() { fragColor = uColor; }
)";

// One triangle that covers the screen, made from the vertex number.
const char* kSkyVertex = R"(#version 330 core
out vec2 vNdc;
void main() {
    vNdc = vec2((gl_VertexID << 1) & 2, gl_VertexID & 2) * 2.0 - 1.0;
    gl_Position = vec4(vNdc, 0.0, 1.0);
}
)";

// Unprojects the pixel at the near and far planes to get its view direction, then blends by
// height: a direction with y = 0.25 takes about 44 percent of the zenith colour, and anything
// below the horizon keeps the horizon colour. The colours go out as they are, without the linear
// step of the lit shader.
const char* kSkyFragment = R"(#version 330 core
in vec2 vNdc;
uniform mat4 uInverseViewProj;
uniform vec3 uHorizon;
uniform vec3 uZenith;
out vec4 fragColor;
void main() {
    vec4 nearPoint = uInverseViewProj * vec4(vNdc, -1.0, 1.0);
    vec4 farPoint = uInverseViewProj * vec4(vNdc, 1.0, 1.0);
    vec3 dir = normalize(farPoint.xyz / farPoint.w - nearPoint.xyz / nearPoint.w);
    float up = clamp(dir.y, 0.0, 1.0);
    fragColor = vec4(mix(uHorizon, uZenith, pow(up, 0.6)), 1.0);
}
)";

// Tells whether a model matrix can be inverted for its normals. A zero scale on one axis gives
// determinant 0 and fails, as does a NaN or infinite one; a mirrored shape has a negative
// determinant and passes through fabs, and a cube of side 0.001 still passes with 1e-9.
bool usable(const Mat4& m) {
    float det = glm::determinant(glm::mat3(m));
    return std::isfinite(det) && std::fabs(det) > 1e-12f;
}

}  // namespace

SceneRenderer::SceneRenderer() = default;

// Needs the OpenGL context current whenever a handle is set; handles that init() never filled are
// 0 and are skipped.
SceneRenderer::~SceneRenderer() {
    if (shadowTexture_) gl::DeleteTextures(1, &shadowTexture_);
    if (white_) gl::DeleteTextures(1, &white_);
    if (shadowFbo_) gl::DeleteFramebuffers(1, &shadowFbo_);
    if (emptyVao_) gl::DeleteVertexArrays(1, &emptyVao_);
}

Vec3 SceneRenderer::horizonColor() {
    return kHorizon;
}

// Stops at the first shader that fails to build, or at an incomplete shadow framebuffer, with the
// reason in `error`. Loading the textures has no result checked here. On success it leaves
// framebuffer 0 bound, so a caller drawing elsewhere must bind its target afterwards.
bool SceneRenderer::init(const std::filesystem::path& texturesDir, Log& log, std::string& error) {
    if (!lit_.build(kLitVertex, kLitFragment, error)) return false;
    if (!depth_.build(kDepthVertex, kDepthFragment, error)) return false;
    if (!sky_.build(kSkyVertex, kSkyFragment, error)) return false;
    if (!marker_.build(kMarkerVertex, kMarkerFragment, error)) return false;
    litModel_ = lit_.uniform("uModel");
    litNormal_ = lit_.uniform("uNormalMatrix");
    litColor_ = lit_.uniform("uColor");
    litGround_ = lit_.uniform("uGround");
    litUvTransform_ = lit_.uniform("uUvTransform");
    litExtent_ = lit_.uniform("uExtent");
    litBoxFaces_ = lit_.uniform("uBoxFaces");
    litViewProj_ = lit_.uniform("uViewProj");
    litLightViewProj_ = lit_.uniform("uLightViewProj");
    litCamera_ = lit_.uniform("uCamera");
    litShadowNormalOffset_ = lit_.uniform("uShadowNormalOffset");
    depthModel_ = depth_.uniform("uModel");
    depthLightViewProj_ = depth_.uniform("uLightViewProj");
    skyInverseViewProj_ = sky_.uniform("uInverseViewProj");
    markerMvp_ = marker_.uniform("uMvp");
    markerColor_ = marker_.uniform("uColor");
    // Uniforms that never change are set once; a program keeps its values.
    GLint largest = 0;
    gl::GetIntegerv(GL_MAX_TEXTURE_SIZE, &largest);
    // A driver limit of 2048 gives a 2048 map and a limit of 16384 gives 4096; the floor of 1024
    // also keeps the division below away from zero.
    shadowMapSize_ = std::max<GLint>(1024, std::min(kShadowMapSize, largest));
    const float shadowTexel = 1.f / static_cast<float>(shadowMapSize_);
    gl::UseProgram(lit_.id());
    gl::Uniform3fv(lit_.uniform("uSunDirection"), 1, glm::value_ptr(kSunDirection));
    gl::Uniform3fv(lit_.uniform("uFogColor"), 1, glm::value_ptr(kHorizon));
    gl::Uniform1f(lit_.uniform("uFogDensity"), kFogDensity);
    gl::Uniform1f(lit_.uniform("uShadowTexel"), shadowTexel);
    const Vec2 fade{kShadowFadeStart, kShadowFadeEnd};
    gl::Uniform2fv(lit_.uniform("uShadowFade"), 1, glm::value_ptr(fade));
    // These are texture unit numbers, not texture names: the shadow map sits on unit 0 and the
    // shape's picture on unit 1, which beginLit() and drawItem() rely on.
    gl::Uniform1i(lit_.uniform("uShadowMap"), 0);
    gl::Uniform1i(lit_.uniform("uTexture"), 1);
    gl::UseProgram(sky_.id());
    gl::Uniform3fv(sky_.uniform("uHorizon"), 1, glm::value_ptr(kHorizon));
    gl::Uniform3fv(sky_.uniform("uZenith"), 1, glm::value_ptr(kZenith));
    gl::UseProgram(0);
    box_.upload(makeBoxMesh());
    cylinder_.upload(makeCylinderMesh(32));
    sphere_.upload(makeSphereMesh(32, 16));
    wireSphere_.upload(makeWireSphereMesh(48), GL_LINES);
    // The sky's triangle has no vertex data, yet a core profile still refuses to draw without a
    // vertex array bound.
    gl::GenVertexArrays(1, &emptyVao_);

    // Shapes without a texture sample this one white texel, so one shader serves both.
    const std::uint8_t white[4] = {255, 255, 255, 255};
    gl::GenTextures(1, &white_);
    gl::BindTexture(GL_TEXTURE_2D, white_);
    gl::PixelStorei(GL_UNPACK_ALIGNMENT, 1);
    gl::TexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, white);
    // The default minifying filter expects mipmaps, and without them this one-level texture would
    // be incomplete and not sample as white.
    gl::TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    gl::TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    textures_.load(texturesDir, log);

    gl::GenTextures(1, &shadowTexture_);
    gl::BindTexture(GL_TEXTURE_2D, shadowTexture_);
    gl::TexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT24, shadowMapSize_, shadowMapSize_, 0,
                   GL_DEPTH_COMPONENT, GL_FLOAT, nullptr);
    gl::TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    gl::TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    gl::TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    gl::TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    // A sampler2DShadow needs comparison mode: a lookup then returns whether the given depth is at
    // or before the stored one, so 1 means lit, and linear filtering blends those answers rather
    // than the depths.
    gl::TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
    gl::TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
    gl::GenFramebuffers(1, &shadowFbo_);
    gl::BindFramebuffer(GL_FRAMEBUFFER, shadowFbo_);
    gl::FramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, shadowTexture_, 0);
    // With a depth attachment alone there is no colour buffer to draw to or read from, and OpenGL
    // 3.3 may call the framebuffer incomplete unless both are set to none.
    gl::DrawBuffer(GL_NONE);
    gl::ReadBuffer(GL_NONE);
    bool complete = gl::CheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    gl::BindFramebuffer(GL_FRAMEBUFFER, 0);
    if (!complete) {
        error = "the shadow map framebuffer is incomplete";
        return false;
    }
    // Reserved once so collecting a frame's shapes allocates nothing in usual scenes.
    opaque_.reserve(1024);
    transparent_.reserve(256);
    markers_.reserve(256);
    return true;
}

// Rebuilds both shape lists from the world for this frame. Inactive, destroyed, fully clear and
// uninvertible shapes are left out; alpha below 1 sends a shape to the see-through list and
// anything else to the opaque one. The items point at this renderer's own meshes.
void SceneRenderer::collect(const World& world, const CameraView& camera) {
    opaque_.clear();
    transparent_.clear();
    for (const auto& object : world.objects()) {
        const GameObject& o = *object;
        if (!o.shape || !o.activeInHierarchy() || o.isDestroyed()) continue;
        const Shape& shape = *o.shape;
        if (shape.color.w <= 0.f) continue;
        // Read from right to left: the unit mesh is sized, moved to the shape's centre within its
        // object, and then placed by the object's transform. The matrix's fourth column is
        // therefore the shape's centre in the world, which the distance below uses.
        Mat4 model = o.transform().localToWorld() * glm::translate(Mat4(1.f), shape.center) *
                     glm::scale(Mat4(1.f), shape.size);
        if (!usable(model)) continue;  // flat or broken scales have nothing to draw
        const GpuMesh* mesh = &box_;
        if (shape.kind == Shape::Kind::Cylinder) mesh = &cylinder_;
        if (shape.kind == Shape::Kind::Sphere) mesh = &sphere_;
        // A result of 0 means no texture to bind, and the item falls back to white_.
        GLuint texture = textures_.find(shape.texture);
        // A texture's own see-through pixels are not sorted for; its shape's colour decides.
        DrawItem item{model,
                      glm::transpose(glm::inverse(glm::mat3(model))),
                      shape.color,
                      Vec4(shape.tiling, shape.uvOffset),
                      Vec3(glm::length(Vec3(model[0])), glm::length(Vec3(model[1])),
                           glm::length(Vec3(model[2]))),
                      mesh,
                      texture ? texture : white_,
                      shape.kind == Shape::Kind::Box,
                      glm::length(Vec3(model[3]) - camera.position)};
        (shape.color.w < 1.f ? transparent_ : opaque_).push_back(item);
    }
    // Farthest first, because blending lays each shape over what is already drawn. Distance is
    // measured to the centre, so large or crossing shapes are ordered only roughly.
    std::sort(transparent_.begin(), transparent_.end(),
              [](const DrawItem& a, const DrawItem& b) { return a.distance > b.distance; });
}

// Unlike collect(), this looks through the components and needs no shape on the object; one object
// with several enabled markers adds an item for each.
void SceneRenderer::collectMarkers(const World& world) {
    markers_.clear();
    for (const auto& object : world.objects()) {
        const GameObject& o = *object;
        if (!o.activeInHierarchy() || o.isDestroyed()) continue;
        for (const auto& component : o.components()) {
            if (!component->isActiveAndEnabled()) continue;
            const auto* marker = dynamic_cast<const EditorMarker*>(component.get());
            if (!marker) continue;
            float radius = marker->markerRadius();
            Vec3 position = o.transform().position();
            // Written as !(radius > 0) so that a NaN radius is dropped too, since any comparison
            // with NaN is false.
            if (!(radius > 0.f) || !std::isfinite(radius) || !std::isfinite(position.x) ||
                !std::isfinite(position.y) || !std::isfinite(position.z))
                continue;
            markers_.push_back({position, radius, marker->markerColor()});
        }
    }
}

Mat4 SceneRenderer::lightViewProjection(const CameraView& camera, float aspect,
                                        float& extent) const {
    // The shadow square covers the ball around the part of the view nearer than
    // kShadowFadeEnd, wherever the camera looks (a driver's view, or an overview from high
    // up). The ball's size depends on the lens alone, so turning the camera never changes
    // the texel size, and its centre is snapped to whole texels in the light's space: shadow
    // edges stay still while the camera moves.
    const float reach = kShadowFadeEnd;
    const float tanHalf = std::tan(glm::radians(camera.verticalFov) * 0.5f);
    // A far corner's squared distance from the view's axis, in units of reach squared.
    const float corner = tanHalf * tanHalf * (1.f + aspect * aspect);
    // This puts the ball's centre equally far from the camera and the far corners, but no farther
    // out than reach. With a vertical field of 40 degrees at 16:9, corner is about 0.55, so along
    // and extent both come to about 69.8. At 60 degrees corner is about 1.39, the middle would lie
    // at 107, so along stops at 90 and extent is about 106.
    const float along = std::min(reach, reach * (1.f + corner) * 0.5f);
    extent = std::sqrt((reach - along) * (reach - along) + reach * reach * corner);
    if (!std::isfinite(extent) || extent <= 0.f) extent = reach;
    Vec3 focus = camera.position + camera.rotation * kForward * along;
    // The light looks from the world's origin, not from the focus, so the texel grid that the
    // snapping below uses stays fixed in the world while the camera moves.
    Mat4 lightView = glm::lookAtLH(Vec3(0.f), -kSunDirection, kUp);
    Vec3 f = Vec3(lightView * glm::vec4(focus, 1.f));
    float texel = 2.f * extent / static_cast<float>(shadowMapSize_);
    f.x = std::floor(f.x / texel) * texel;
    f.y = std::floor(f.y / texel) * texel;
    // Casters up to 150 units towards the sun from the ball's centre still shade it.
    Mat4 proj = glm::orthoLH_NO(f.x - extent, f.x + extent, f.y - extent, f.y + extent, f.z - 150.f,
                                f.z + extent + 10.f);
    return proj * lightView;
}

// Fills the shadow map from opaque_ alone, so see-through shapes and the ground cast no shadow. It
// leaves its own framebuffer and viewport set, which draw() replaces afterwards. The scissor test
// must be off, or the clear would miss part of the map.
void SceneRenderer::drawShadowMap(const Mat4& lightViewProj) {
    gl::BindFramebuffer(GL_FRAMEBUFFER, shadowFbo_);
    gl::Viewport(0, 0, shadowMapSize_, shadowMapSize_);
    gl::ClearDepth(1.0);
    gl::Clear(GL_DEPTH_BUFFER_BIT);
    gl::Enable(GL_POLYGON_OFFSET_FILL);
    // Pushes stored depths slightly away from the sun, more on steeply slanted faces, so that a
    // lit surface does not shadow itself through rounding.
    gl::PolygonOffset(2.f, 4.f);
    gl::UseProgram(depth_.id());
    gl::UniformMatrix4fv(depthLightViewProj_, 1, GL_FALSE, glm::value_ptr(lightViewProj));
    for (const DrawItem& item : opaque_) {
        gl::UniformMatrix4fv(depthModel_, 1, GL_FALSE, glm::value_ptr(item.model));
        item.mesh->draw();
    }
    gl::Disable(GL_POLYGON_OFFSET_FILL);
}

// Fills the viewport behind everything else. Depth is neither tested nor written, so this must run
// before the shapes, which then cover it whatever their distance.
void SceneRenderer::drawSky(const Mat4& viewProj) {
    gl::Disable(GL_CULL_FACE);  // the covering triangle winds the other way
    gl::Disable(GL_DEPTH_TEST);
    gl::DepthMask(GL_FALSE);
    gl::UseProgram(sky_.id());
    Mat4 inverse = glm::inverse(viewProj);
    gl::UniformMatrix4fv(skyInverseViewProj_, 1, GL_FALSE, glm::value_ptr(inverse));
    gl::BindVertexArray(emptyVao_);
    // Vertex numbers 0, 1 and 2 become the corners (-1, -1), (3, -1) and (-1, 3), which together
    // enclose the whole screen square.
    gl::DrawArrays(GL_TRIANGLES, 0, 3);
    gl::DepthMask(GL_TRUE);
    gl::Enable(GL_DEPTH_TEST);
    gl::Enable(GL_CULL_FACE);
}

// Sets what the lit items of a frame share. It leaves unit 1 active with white_ bound and records
// that in boundTexture_, because bindings made elsewhere since the last frame would make the old
// record wrong.
void SceneRenderer::beginLit(const Mat4& viewProj, const Mat4& lightViewProj,
                             const CameraView& camera) {
    gl::UseProgram(lit_.id());
    gl::UniformMatrix4fv(litViewProj_, 1, GL_FALSE, glm::value_ptr(viewProj));
    gl::UniformMatrix4fv(litLightViewProj_, 1, GL_FALSE, glm::value_ptr(lightViewProj));
    gl::Uniform3fv(litCamera_, 1, glm::value_ptr(camera.position));
    gl::Uniform1i(litGround_, 0);
    gl::ActiveTexture(GL_TEXTURE0);
    gl::BindTexture(GL_TEXTURE_2D, shadowTexture_);
    gl::ActiveTexture(GL_TEXTURE1);
    gl::BindTexture(GL_TEXTURE_2D, white_);
    boundTexture_ = white_;
}

void SceneRenderer::drawItem(const DrawItem& item) {
    gl::UniformMatrix4fv(litModel_, 1, GL_FALSE, glm::value_ptr(item.model));
    gl::UniformMatrix3fv(litNormal_, 1, GL_FALSE, glm::value_ptr(item.normalMatrix));
    gl::Uniform4fv(litColor_, 1, glm::value_ptr(item.color));
    gl::Uniform4fv(litUvTransform_, 1, glm::value_ptr(item.uvTransform));
    gl::Uniform3fv(litExtent_, 1, glm::value_ptr(item.extent));
    gl::Uniform1i(litBoxFaces_, item.boxFaces ? 1 : 0);
    // Skips the bind when neighbouring items share a texture. This holds only while nothing else
    // binds to unit 1 between items.
    if (item.texture != boundTexture_) {
        gl::BindTexture(GL_TEXTURE_2D, item.texture);  // unit 1 stays active while drawing
        boundTexture_ = item.texture;
    }
    item.mesh->draw();
}

void SceneRenderer::drawGround(const CameraView& camera) {
    // The ground follows the camera in whole checker cells, so it never ends and never slides.
    // It is the box squashed flat, with the normals of an upright plane.
    Vec3 under{std::floor(camera.position.x / 4.f) * 4.f, kGroundHeight,
               std::floor(camera.position.z / 4.f) * 4.f};
    // With a y scale of 0 this matrix has no inverse, so the ground skips usable() and gets the
    // identity as its normal matrix. Snapping to 4 units, two checker cells, puts a camera at x =
    // 10.5 over 8 and one at x = -1 over -4.
    DrawItem ground{glm::translate(Mat4(1.f), under) *
                        glm::scale(Mat4(1.f), Vec3(kGroundSize, 0.f, kGroundSize)),
                    glm::mat3(1.f),
                    kGroundColor,
                    Vec4(1.f, 1.f, 0.f, 0.f),
                    Vec3(kGroundSize, 0.f, kGroundSize),
                    &box_,
                    white_,
                    false,
                    0.f};
    gl::Uniform1i(litGround_, 1);
    drawItem(ground);
    // drawItem() does not set this flag, so leaving it at 1 would put the checker pattern on the
    // shapes that follow.
    gl::Uniform1i(litGround_, 0);
}

// Draws each marker twice without writing depth, so markers do not hide one another. Where nothing
// stands in front, both passes add up; elsewhere only the faint one remains. The second pass needs
// the scene's depth, so this has to follow the opaque shapes.
void SceneRenderer::drawMarkers(const Mat4& viewProj) {
    gl::UseProgram(marker_.id());
    gl::Enable(GL_BLEND);
    gl::BlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    gl::DepthMask(GL_FALSE);
    // First faintly everywhere, then fully where nothing stands in front.
    for (int pass = 0; pass < 2; ++pass) {
        if (pass == 0)
            gl::Disable(GL_DEPTH_TEST);
        else
            gl::Enable(GL_DEPTH_TEST);
        for (const MarkerItem& m : markers_) {
            Mat4 mvp = viewProj * glm::translate(Mat4(1.f), m.position) *
                       glm::scale(Mat4(1.f), Vec3(m.radius));
            Vec4 color = m.color;
            if (pass == 0) color.w *= kHiddenMarkerOpacity;
            gl::UniformMatrix4fv(markerMvp_, 1, GL_FALSE, glm::value_ptr(mvp));
            gl::Uniform4fv(markerColor_, 1, glm::value_ptr(color));
            wireSphere_.draw();
        }
    }
    gl::DepthMask(GL_TRUE);
    gl::Disable(GL_BLEND);
}

// Draws the whole frame and puts the caller's framebuffer back after the shadow pass. Culling,
// depth and scissor tests are off on return, and no program or vertex array is bound.
void SceneRenderer::draw(const World& world, const CameraView& camera, PixelRect viewport) {
    GLint target = 0;
    // Must be read before drawShadowMap() binds its own framebuffer, or the caller's target would
    // be lost.
    gl::GetIntegerv(GL_DRAW_FRAMEBUFFER_BINDING, &target);
    collect(world, camera);

    gl::Enable(GL_DEPTH_TEST);
    gl::DepthFunc(GL_LESS);
    gl::Enable(GL_CULL_FACE);
    gl::CullFace(GL_BACK);
    gl::FrontFace(GL_CW);  // see shape_meshes.h
    gl::Disable(GL_BLEND);
    gl::Disable(GL_SCISSOR_TEST);

    float aspect = static_cast<float>(viewport.width) / static_cast<float>(viewport.height);
    // A viewport of zero width or height would otherwise give 0, infinity or NaN and spoil both
    // projections.
    if (!std::isfinite(aspect) || aspect <= 0.f) aspect = 16.f / 9.f;
    float shadowExtent = 0.f;
    Mat4 lightViewProj = lightViewProjection(camera, aspect, shadowExtent);
    drawShadowMap(lightViewProj);

    gl::BindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(target));
    gl::Viewport(viewport.x, viewport.y, viewport.width, viewport.height);
    gl::Enable(GL_SCISSOR_TEST);
    // A clear ignores the viewport but obeys the scissor, so this keeps the depth clear below
    // within the rectangle. Colour needs no clear because the sky covers it.
    gl::Scissor(viewport.x, viewport.y, viewport.width, viewport.height);
    gl::ClearDepth(1.0);
    gl::Clear(GL_DEPTH_BUFFER_BIT);
    Mat4 viewProj = projectionMatrix(camera, aspect) * viewMatrix(camera);
    drawSky(viewProj);

    beginLit(viewProj, lightViewProj, camera);
    // Two shadow texels in scene units.
    gl::Uniform1f(litShadowNormalOffset_, 4.f * shadowExtent / static_cast<float>(shadowMapSize_));
    drawGround(camera);
    for (const DrawItem& item : opaque_) drawItem(item);
    if (!transparent_.empty()) {
        gl::Enable(GL_BLEND);
        gl::BlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
        // See-through shapes are still hidden by nearer opaque ones, but they write no depth, so
        // one does not cut out another behind it.
        gl::DepthMask(GL_FALSE);
        for (const DrawItem& item : transparent_) drawItem(item);
        gl::DepthMask(GL_TRUE);
        gl::Disable(GL_BLEND);
    }
    gl::ActiveTexture(GL_TEXTURE0);
    if (debugView_) {
        collectMarkers(world);
        if (!markers_.empty()) drawMarkers(viewProj);
    }
    gl::Disable(GL_SCISSOR_TEST);
    gl::Disable(GL_CULL_FACE);
    gl::Disable(GL_DEPTH_TEST);
    gl::BindVertexArray(0);
    gl::UseProgram(0);
}

}  // namespace tl
