/*
 * Builds vertex lists on the CPU by walking angles and axes, with no index buffer, so shared
 * corners are repeated. The solid shapes pass each triangle through one helper that fixes its
 * winding from an outward direction, which lets the builders list corners in whatever order is
 * handy. The wire sphere bypasses it, being made of line pairs.
 */
#include "platform/desktop/shape_meshes.h"

#include <cmath>
#include <numbers>

namespace tl {

namespace {

// Adds a triangle, ordering it so its face points along `outward`.
void addTriangle(std::vector<MeshVertex>& out, MeshVertex a, MeshVertex b, MeshVertex c,
                 Vec3 outward) {
    Vec3 face = glm::cross(b.position - a.position, c.position - a.position);
    // Swapping two corners reverses the winding; each vertex carries its own normal and uv along,
    // so nothing else changes.
    if (glm::dot(face, outward) < 0.f) std::swap(b, c);
    out.push_back(a);
    out.push_back(b);
    out.push_back(c);
}

// Corners a, b, c, d go round the quad; a takes uv (0, 0), b (1, 0), c (1, 1), d (0, 1).
void addFlatQuad(std::vector<MeshVertex>& out, Vec3 a, Vec3 b, Vec3 c, Vec3 d, Vec3 normal) {
    MeshVertex va{a, normal, {0.f, 0.f}}, vb{b, normal, {1.f, 0.f}};
    MeshVertex vc{c, normal, {1.f, 1.f}}, vd{d, normal, {0.f, 1.f}};
    // Both triangles share the diagonal from a to c, so the corners must be given in order round
    // the quad.
    addTriangle(out, va, vb, vc, normal);
    addTriangle(out, va, vc, vd, normal);
}

// Caps are mapped from above: x to u, z to v.
Vec2 capUv(Vec3 p) {
    return {p.x + 0.5f, 0.5f - p.z};
}

// Radius 0.5, so at y = 0 doubling the result gives a unit normal.
Vec3 ringPoint(float angle, float y) {
    return {0.5f * std::cos(angle), y, 0.5f * std::sin(angle)};
}

}  // namespace

std::vector<MeshVertex> makeBoxMesh() {
    std::vector<MeshVertex> out;
    out.reserve(36);
    const Vec3 axes[3] = {kRight, kUp, kForward};
    for (int axis = 0; axis < 3; ++axis) {
        Vec3 n = axes[axis];
        // The other two axes follow in cyclic order: for axis 0, the right axis, u runs along up
        // and v along forward.
        Vec3 u = axes[(axis + 1) % 3];
        Vec3 v = axes[(axis + 2) % 3];
        for (float side : {1.f, -1.f}) {
            Vec3 c = n * (0.5f * side);
            // Opposite faces use the same corner order, which winds one of them the wrong way;
            // addTriangle turns it round.
            addFlatQuad(out, c - 0.5f * u - 0.5f * v, c + 0.5f * u - 0.5f * v,
                        c + 0.5f * u + 0.5f * v, c - 0.5f * u + 0.5f * v, n * side);
        }
    }
    return out;
}

std::vector<MeshVertex> makeCylinderMesh(int segments) {
    std::vector<MeshVertex> out;
    // Each segment makes four triangles, two for the side and one for each cap, so 12 vertices. A
    // closed shape needs at least 3 segments.
    out.reserve(static_cast<std::size_t>(segments) * 12);
    const float step = 2.f * std::numbers::pi_v<float> / static_cast<float>(segments);
    for (int i = 0; i < segments; ++i) {
        float a0 = step * static_cast<float>(i), a1 = step * static_cast<float>(i + 1);
        Vec3 n0 = ringPoint(a0, 0.f) * 2.f, n1 = ringPoint(a1, 0.f) * 2.f;
        float u0 = static_cast<float>(i) / static_cast<float>(segments);
        // The last segment ends at u = 1 instead of going back to 0, so the texture does not run
        // backwards across the seam.
        float u1 = static_cast<float>(i + 1) / static_cast<float>(segments);
        MeshVertex b0{ringPoint(a0, -0.5f), n0, {u0, 1.f}}, b1{ringPoint(a1, -0.5f), n1, {u1, 1.f}};
        MeshVertex t0{ringPoint(a0, 0.5f), n0, {u0, 0.f}}, t1{ringPoint(a1, 0.5f), n1, {u1, 0.f}};
        // Points to the middle of the segment: with 4 segments, (1, 0, 0) and (0, 0, 1) give (1,
        // 0, 1). With 2 the normals would cancel and give no direction.
        Vec3 outward = n0 + n1;
        addTriangle(out, b0, b1, t1, outward);
        addTriangle(out, b0, t1, t0, outward);
        const Vec3 top{0.f, 0.5f, 0.f}, bottom{0.f, -0.5f, 0.f};
        addTriangle(out, {top, kUp, capUv(top)}, {t0.position, kUp, capUv(t0.position)},
                    {t1.position, kUp, capUv(t1.position)}, kUp);
        addTriangle(out, {bottom, -kUp, capUv(bottom)}, {b0.position, -kUp, capUv(b0.position)},
                    {b1.position, -kUp, capUv(b1.position)}, -kUp);
    }
    return out;
}

std::vector<MeshVertex> makeSphereMesh(int segments, int rings) {
    std::vector<MeshVertex> out;
    // An upper bound, as the pole rings have one triangle per segment: 16 segments and 8 rings
    // reserve 768 and fill 672.
    out.reserve(static_cast<std::size_t>(segments * rings) * 6);
    const float pi = std::numbers::pi_v<float>;
    auto point = [&](int seg, int ring) {
        float theta = pi * static_cast<float>(ring) / static_cast<float>(rings);  // from +Y down
        float phi = 2.f * pi * static_cast<float>(seg) / static_cast<float>(segments);
        Vec3 n{std::sin(theta) * std::cos(phi), std::cos(theta), std::sin(theta) * std::sin(phi)};
        return MeshVertex{n * 0.5f,
                          n,
                          {static_cast<float>(seg) / static_cast<float>(segments),
                           static_cast<float>(ring) / static_cast<float>(rings)}};
    };
    for (int r = 0; r < rings; ++r) {
        for (int s = 0; s < segments; ++s) {
            MeshVertex a = point(s, r), b = point(s + 1, r);
            MeshVertex c = point(s + 1, r + 1), d = point(s, r + 1);
            Vec3 outward = a.normal + b.normal + c.normal + d.normal;
            // The poles' rings collapse to a point: skip the degenerate half.
            if (r != 0) addTriangle(out, a, b, c, outward);
            if (r != rings - 1) addTriangle(out, a, c, d, outward);
        }
    }
    return out;
}

std::vector<MeshVertex> makeWireSphereMesh(int segments) {
    std::vector<MeshVertex> out;
    out.reserve(static_cast<std::size_t>(segments) * 6);
    const float step = 2.f * std::numbers::pi_v<float> / static_cast<float>(segments);
    // The coordinate at `axis` stays 0, so each circle lies in the plane across that axis; for
    // axis 0 the points are (0, cos, sin).
    for (int axis = 0; axis < 3; ++axis) {
        for (int i = 0; i < segments; ++i) {
            for (int end = 0; end < 2; ++end) {
                float a = step * static_cast<float>(i + end);
                Vec3 p(0.f);
                p[(axis + 1) % 3] = std::cos(a);
                p[(axis + 2) % 3] = std::sin(a);
                // On a sphere of radius 1 a point is also its own normal.
                out.push_back({p, p});
            }
        }
    }
    return out;
}

}  // namespace tl
