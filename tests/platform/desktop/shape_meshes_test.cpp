/*
 * Checks generated meshes by their geometry instead of against stored vertex lists. The solid
 * shapes all go through the same tests for winding, size and texture coordinates, and their
 * vertices are read in threes as separate triangles, with no index list. The wire sphere is made
 * of line pairs, so it is tested apart.
 */
#include "platform/desktop/shape_meshes.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>

namespace {

// Holds a function instead of a finished mesh, so every test builds its own. The name becomes part
// of the test's name, so it must be unique and made of letters, digits or underscores.
struct MeshCase {
    const char* name;
    std::function<std::vector<tl::MeshVertex>()> make;
};

class ShapeMeshTest : public ::testing::TestWithParam<MeshCase> {};

// Back-face culling and lighting both rely on this: every triangle winds so that
// cross(b - a, c - a) points the way its normals point, out of the shape.
TEST_P(ShapeMeshTest, TrianglesFaceOutwardAlongTheirNormals) {
    std::vector<tl::MeshVertex> mesh = GetParam().make();
    ASSERT_FALSE(mesh.empty());
    // The loop below reads three vertices at a time and would run past the end if some were left
    // over.
    ASSERT_EQ(mesh.size() % 3, 0u);
    for (std::size_t i = 0; i < mesh.size(); i += 3) {
        const tl::MeshVertex &a = mesh[i], &b = mesh[i + 1], &c = mesh[i + 2];
        tl::Vec3 face = glm::cross(b.position - a.position, c.position - a.position);
        // The cross product is twice the triangle's area in length. A triangle that has collapsed,
        // as can happen at a sphere's poles, has no direction for the checks below to compare.
        ASSERT_GT(glm::length(face), 1e-7f) << "degenerate triangle " << i / 3;
        tl::Vec3 centroid = (a.position + b.position + c.position) / 3.f;
        // This works because the shapes are convex and centred on the origin, so the way to a
        // triangle's middle also leads outwards.
        EXPECT_GT(glm::dot(face, centroid), 0.f) << "triangle " << i / 3 << " faces inwards";
        for (const tl::MeshVertex* v : {&a, &b, &c}) {
            EXPECT_NEAR(glm::length(v->normal), 1.f, 1e-4f);
            // Only the side is checked, not equality: smooth normals on a curved surface lean away
            // from the flat triangle's own direction.
            EXPECT_GT(glm::dot(face, v->normal), 0.f) << "triangle " << i / 3;
        }
    }
}

TEST_P(ShapeMeshTest, FillsTheUnitBoxAroundTheCentre) {
    // The limits start far outside the shape and the wrong way round, so the first vertex replaces
    // both.
    tl::Vec3 lo(1e9f), hi(-1e9f);
    for (const tl::MeshVertex& v : GetParam().make()) {
        lo = glm::min(lo, v.position);
        hi = glm::max(hi, v.position);
    }
    for (int axis = 0; axis < 3; ++axis) {
        EXPECT_NEAR(lo[axis], -0.5f, 1e-4f) << "axis " << axis;
        EXPECT_NEAR(hi[axis], 0.5f, 1e-4f) << "axis " << axis;
    }
}

// Tiling counts whole pictures per face or around the shape: coordinates run exactly 0..1.
TEST_P(ShapeMeshTest, TextureCoordinatesSpanThePictureOnce) {
    tl::Vec2 lo(1e9f), hi(-1e9f);
    for (const tl::MeshVertex& v : GetParam().make()) {
        lo = glm::min(lo, v.uv);
        hi = glm::max(hi, v.uv);
    }
    EXPECT_EQ(lo, tl::Vec2(0.f));
    // On a sphere of 32 steps around, closing the seam with the first column's vertices would
    // leave the highest coordinate at 31/32.
    EXPECT_EQ(hi, tl::Vec2(1.f));
}

TEST(WireSphereMesh, IsThreeUnitCirclesOfLinePairs) {
    std::vector<tl::MeshVertex> lines = tl::makeWireSphereMesh(24);
    ASSERT_EQ(lines.size(), 3u * 24u * 2u);
    int flat[3] = {0, 0, 0};  // vertices lying in the plane across each axis
    for (const tl::MeshVertex& v : lines) {
        EXPECT_NEAR(glm::length(v.position), 1.f, 1e-5f);
        for (int axis = 0; axis < 3; ++axis)
            if (std::fabs(v.position[axis]) < 1e-6f) ++flat[axis];
    }
    // Each circle lies flat across one axis and gives 24 * 2 = 48 vertices there. The other two
    // circles cross that plane and may add a few, so this is a lower bound.
    for (int axis = 0; axis < 3; ++axis) EXPECT_GE(flat[axis], 48) << "axis " << axis;
}

INSTANTIATE_TEST_SUITE_P(
    Shapes, ShapeMeshTest,
    ::testing::Values(MeshCase{"box", [] { return tl::makeBoxMesh(); }},
                      MeshCase{"cylinder", [] { return tl::makeCylinderMesh(32); }},
                      MeshCase{"sphere", [] { return tl::makeSphereMesh(32, 16); }}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
