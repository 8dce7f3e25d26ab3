#pragma once
// Unit meshes of the scene's shapes, as plain triangle lists with outward normals.
//
// Box: edges 1, centred. Cylinder: diameter 1, height 1 along Y, centred. Sphere: diameter 1.
// Texture coordinates run 0..1 across each box face (the renderer turns them so u follows
// the face's longer edge), around the cylinder and the sphere (u) and up them (v, 0 at the
// top), and across the cylinder's caps as seen from above.
// Every triangle (a, b, c) satisfies cross(b - a, c - a) along its outward normal, which in
// the engine's left-handed space is clockwise when seen from outside.
#include <vector>

#include "platform/math/space.h"

namespace tl {

struct MeshVertex {
    Vec3 position;
    Vec3 normal;
    Vec2 uv{0.f};
};

std::vector<MeshVertex> makeBoxMesh();
std::vector<MeshVertex> makeCylinderMesh(int segments);
std::vector<MeshVertex> makeSphereMesh(int segments, int rings);
// A wire sphere of radius 1 as line pairs: three great circles, about X, Y and Z.
std::vector<MeshVertex> makeWireSphereMesh(int segments);

}  // namespace tl
