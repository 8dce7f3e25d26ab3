#pragma once
// Unit meshes of the scene's shapes, as plain triangle lists with outward normals.
//
// Box: edges 1, centred. Cylinder: diameter 1, height 1 along Y, centred. Sphere: diameter 1.
// Every triangle (a, b, c) satisfies cross(b - a, c - a) along its outward normal, which in
// the engine's left-handed space is clockwise when seen from outside.
#include <vector>

#include "platform/math/space.h"

namespace tl {

struct MeshVertex {
    Vec3 position;
    Vec3 normal;
};

std::vector<MeshVertex> makeBoxMesh();
std::vector<MeshVertex> makeCylinderMesh(int segments);
std::vector<MeshVertex> makeSphereMesh(int segments, int rings);

}  // namespace tl
