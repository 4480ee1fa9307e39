#pragma once
// A mesh as the recorded layer knows it: a name, the box its vertices fill and, where a mesh has
// them, its vertices, normals and triangles (three vertex indices each, clockwise seen from the
// front). Shared by pointer between the filters and renderers that draw it.

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/math/Bounds.h"
#include "engine/math/Vector3.h"

namespace engine {

struct Mesh {
    std::string name;
    Bounds bounds;  // in the mesh's own space
    std::vector<Vector3> vertices{};
    std::vector<Vector3> normals{};
    std::vector<int> triangles{};

    // The box around the vertices (an empty box at the origin without any).
    void RecalculateBounds();
    // Per-vertex normals: the area-weighted mean of the faces around each vertex.
    void RecalculateNormals();
};

// The shapes of the engine's built-in meshes, numbered as the engine numbers them.
enum class PrimitiveType { Sphere = 0, Capsule = 1, Cylinder = 2, Cube = 3, Plane = 4, Quad = 5 };

// The built-in meshes by file name: "New-Sphere.fbx" (diameter 1), "New-Capsule.fbx" (height 2,
// radius 0.5), "New-Cylinder.fbx" (height 2, radius 0.5), "Cube.fbx" (side 1), "New-Plane.fbx"
// (10 x 10 on the xz plane, facing up) and "Quad.fbx" (1 x 1 on the xy plane, facing -z). Each is
// made once per process and shared: treat it as read-only and copy it to change it. Unknown names
// give nullptr.
class BuiltinMeshes {
public:
    static std::shared_ptr<Mesh> Get(std::string_view name);
    static std::shared_ptr<Mesh> Get(PrimitiveType type);
    static const char* FileName(PrimitiveType type);
};

}  // namespace engine
