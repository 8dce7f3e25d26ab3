// Shapes as the 3D view draws them: a texture shows its picture (tinted, scrolled by the
// shape's uv offset), shadows have soft edges, and editor markers appear in the debug view
// only. Needs a display, like the other pictures (see on_display_front_end.h).
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

#include "desktop/on_display_front_end.h"
#include "platform/desktop/camera_view.h"
#include "platform/desktop/desktop_front_end.h"
#include "platform/engine.h"
#include "platform/scene/component.h"
#include "platform/scene/editor_marker.h"
#include "platform/scene/game_object.h"
#include "platform/scene/world.h"

namespace {

// A level author's mark, as a game component would make one.
class ProbeMarker : public tl::Component, public tl::EditorMarker {
public:
    static constexpr const char* kTypeName = "ProbeMarker";
    tl::Vec4 markerColor() const override { return {1.f, 0.f, 1.f, 1.f}; }
    float markerRadius() const override { return 1.5f; }
};

class OnDisplayShapes : public testing_support::OnDisplayFrontEndTest {
protected:
    void adjustFrontEnd(tl::FrontEndOptions& fo) override {
        fo.texturesDir = std::filesystem::path(TIMBERLINE_SCENES_DIR) / "textures";
    }

    tl::GameObject& shape(const char* name, tl::Vec3 position, tl::Vec3 size, tl::Vec4 color,
                          const char* texture = "") {
        tl::GameObject& o = engine->world().createObject(name);
        o.transform().setPosition(position);
        tl::Shape s;
        s.size = size;
        s.color = color;
        s.texture = texture;
        o.shape = s;
        return o;
    }

    // Runs a frame and draws it; the picture's rows go top to bottom.
    void draw() {
        frame();
        frontEnd->render(1.0 / 60.0);
        frontEnd->readPixels(rgba);
        ASSERT_EQ(rgba.size(), 1280u * 720u * 4u);
    }
    std::array<int, 3> at(int x, int y) const {
        const std::uint8_t* p = &rgba[(static_cast<std::size_t>(y) * 1280 + x) * 4];
        return {p[0], p[1], p[2]};
    }
    static int brightness(std::array<int, 3> c) { return c[0] + c[1] + c[2]; }
    // Where the view (no camera: the fixed one) shows a world point.
    static tl::Vec2 pixelOf(tl::Vec3 point) {
        tl::CameraView view = tl::defaultCameraView();
        tl::Vec4 clip = tl::projectionMatrix(view, 1280.f / 720.f) * tl::viewMatrix(view) *
                        tl::Vec4(point, 1.f);
        return {(clip.x / clip.w * 0.5f + 0.5f) * 1280.f, (0.5f - clip.y / clip.w * 0.5f) * 720.f};
    }
    // Spread of brightness over a square of pixels around a world point.
    double spreadAround(tl::Vec3 point, int half) const {
        tl::Vec2 c = pixelOf(point);
        std::vector<int> values;
        for (int y = -half; y <= half; ++y)
            for (int x = -half; x <= half; ++x)
                values.push_back(
                    brightness(at(static_cast<int>(c.x) + x, static_cast<int>(c.y) + y)));
        double mean = 0.0;
        for (int v : values) mean += v;
        mean /= static_cast<double>(values.size());
        double variance = 0.0;
        for (int v : values) variance += (v - mean) * (v - mean);
        return std::sqrt(variance / static_cast<double>(values.size()));
    }

    std::vector<std::uint8_t> rgba;
};

// Two boxes of one colour side by side: the textured one shows the picture's grain, the
// plain one is even; moving the uv offset moves the picture and leaves the plain box be.
TEST_F(OnDisplayShapes, ATexturedShapeShowsItsPictureAndScrollsWithItsOffset) {
    const tl::Vec4 tint{0.9f, 0.9f, 0.9f, 1.f};
    tl::GameObject& gravel = shape("Gravel", {-2.5f, 1.f, 0.f}, {3.f, 2.f, 3.f}, tint, "gravel");
    gravel.shape->tiling = {2.f, 2.f};
    shape("Plain", {2.5f, 1.f, 0.f}, {3.f, 2.f, 3.f}, tint);
    draw();
    // The faces towards the camera.
    const tl::Vec3 texturedFace{-2.5f, 1.f, -1.5f}, plainFace{2.5f, 1.f, -1.5f};
    EXPECT_GT(spreadAround(texturedFace, 25), 20.0);
    EXPECT_LT(spreadAround(plainFace, 25), 3.0);

    std::vector<std::uint8_t> before = rgba;
    gravel.shape->uvOffset = {0.25f, 0.5f};
    draw();
    auto changedAround = [&](tl::Vec3 point) {
        tl::Vec2 c = pixelOf(point);
        int changed = 0;
        for (int y = -25; y <= 25; ++y)
            for (int x = -25; x <= 25; ++x) {
                std::size_t i =
                    (static_cast<std::size_t>(c.y + y) * 1280 + static_cast<std::size_t>(c.x + x)) *
                    4;
                if (std::abs(before[i] - rgba[i]) > 12) ++changed;
            }
        return changed;
    };
    EXPECT_GT(changedAround(texturedFace), 51 * 51 / 3) << "the picture did not move";
    EXPECT_EQ(changedAround(plainFace), 0);
}

// The shadow of a wall's top edge on a plain floor, walked across in small steps on the
// floor: light falls off over a ramp of several pixels, not in one step, and gets darker
// all the way.
TEST_F(OnDisplayShapes, ShadowEdgesAreSoft) {
    shape("Floor", {0.f, -0.05f, 0.f}, {30.f, 0.1f, 30.f}, {0.8f, 0.8f, 0.8f, 1.f});
    // Along z at x = -3, 4 high: the sun (towards -x, up, -z) throws its top edge's shadow
    // to x = -3 + 4 * 0.45 / 0.8, a line along z.
    shape("Wall", {-3.f, 2.f, 4.f}, {0.3f, 4.f, 12.f}, {0.8f, 0.8f, 0.8f, 1.f});
    draw();
    const float z = 0.5f;
    std::vector<int> ramp;  // brightness along the floor, one sample per pixel column
    int lastColumn = -1;
    for (float x = -2.5f; x < 2.5f; x += 0.002f) {
        tl::Vec2 p = pixelOf({x, 0.f, z});
        int column = static_cast<int>(p.x);
        if (column == lastColumn) continue;
        lastColumn = column;
        ramp.push_back(brightness(at(column, static_cast<int>(p.y))));
    }
    ASSERT_GT(ramp.size(), 100u);
    const int dark = *std::min_element(ramp.begin(), ramp.end());
    const int light = *std::max_element(ramp.begin(), ramp.end());
    ASSERT_GT(light - dark, 60) << "no shadow on the floor";
    EXPECT_LT(ramp.front(), dark + 10) << "the floor by the wall is in shadow";
    int between = 0;
    for (std::size_t i = 0; i < ramp.size(); ++i) {
        bool partial =
            ramp[i] > dark + (light - dark) / 10 && ramp[i] < light - (light - dark) / 10;
        if (partial) ++between;
        if (i > 0) {
            EXPECT_GE(ramp[i], ramp[i - 1] - 6) << "the light dips at column " << i;
        }
    }
    EXPECT_GE(between, 5) << "the shadow edge is a hard step";
}

TEST_F(OnDisplayShapes, EditorMarkersShowInTheDebugViewOnly) {
    tl::GameObject& o = engine->world().createObject("Spot");
    o.transform().setPosition({0.f, 2.f, 0.f});
    ProbeMarker* marker = o.addComponent<ProbeMarker>();
    auto magentaPixels = [&] {
        int n = 0;
        for (std::size_t i = 0; i < rgba.size(); i += 4)
            if (rgba[i] > 150 && rgba[i + 2] > 150 && rgba[i + 1] < 90) ++n;
        return n;
    };
    draw();
    EXPECT_EQ(magentaPixels(), 0) << "a marker shows in play";

    frontEnd->setDebugView(true);
    draw();
    const int shown = magentaPixels();
    EXPECT_GT(shown, 300);
    // Its rim passes the points a radius above and to the side of its object.
    for (tl::Vec3 rim : {tl::Vec3(0.f, 3.5f, 0.f), tl::Vec3(1.5f, 2.f, 0.f)}) {
        tl::Vec2 p = pixelOf(rim);
        int near = 0;
        for (int dy = -3; dy <= 3; ++dy)
            for (int dx = -3; dx <= 3; ++dx) {
                auto c = at(static_cast<int>(p.x) + dx, static_cast<int>(p.y) + dy);
                if (c[0] > 150 && c[2] > 150 && c[1] < 90) ++near;
            }
        EXPECT_GT(near, 0) << "no rim at (" << p.x << ", " << p.y << ")";
    }

    marker->setEnabled(false);
    draw();
    EXPECT_EQ(magentaPixels(), 0) << "a disabled marker shows";
}

}  // namespace
