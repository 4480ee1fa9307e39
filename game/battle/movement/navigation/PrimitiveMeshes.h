#pragma once
// The engine's built-in primitive meshes, and scaled copies of meshes.

#include <memory>

#include "engine/math/Vector3.h"
#include "engine/render/Mesh.h"

class PrimitiveMeshes {
public:
    static std::shared_ptr<engine::Mesh> Sphere();
    static std::shared_ptr<engine::Mesh> Capsule();
    static std::shared_ptr<engine::Mesh> Cylinder();
    static std::shared_ptr<engine::Mesh> Cube();
    static std::shared_ptr<engine::Mesh> Plane();
    static std::shared_ptr<engine::Mesh> Quad();
    // By the engine's primitive type number (0 sphere ... 5 quad); nullptr for any other.
    static std::shared_ptr<engine::Mesh> GetMesh(int type);
    static std::shared_ptr<engine::Mesh> CreateScaledMesh(int type, engine::Vector3 scale);
    // A new copy with every vertex multiplied by scale, normals and bounds made anew; the source is
    // left alone. nullptr for no source.
    static std::shared_ptr<engine::Mesh> CreateScaledMesh(const std::shared_ptr<const engine::Mesh>& mesh,
                                                          engine::Vector3 scale);
};
