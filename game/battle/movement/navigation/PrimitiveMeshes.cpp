/*
 * Fetches built-in meshes by resource name, picks one by type number, and makes scaled copies. The
 * overload taking a number resolves it through GetMesh and hands the result to the overload taking
 * a mesh, so an unknown number ends as nullptr in both steps.
 */
#include "game/battle/movement/navigation/PrimitiveMeshes.h"

using engine::BuiltinMeshes;
using engine::PrimitiveType;

std::shared_ptr<engine::Mesh> PrimitiveMeshes::Sphere() { return BuiltinMeshes::Get("New-Sphere.fbx"); }
std::shared_ptr<engine::Mesh> PrimitiveMeshes::Capsule() { return BuiltinMeshes::Get("New-Capsule.fbx"); }
std::shared_ptr<engine::Mesh> PrimitiveMeshes::Cylinder() { return BuiltinMeshes::Get("New-Cylinder.fbx"); }
std::shared_ptr<engine::Mesh> PrimitiveMeshes::Cube() { return BuiltinMeshes::Get("Cube.fbx"); }
std::shared_ptr<engine::Mesh> PrimitiveMeshes::Plane() { return BuiltinMeshes::Get("New-Plane.fbx"); }
std::shared_ptr<engine::Mesh> PrimitiveMeshes::Quad() { return BuiltinMeshes::Get("Quad.fbx"); }

std::shared_ptr<engine::Mesh> PrimitiveMeshes::GetMesh(int type) {
    switch (type) {
        case 0: return Sphere();
        case 1: return Capsule();
        case 2: return Cylinder();
        case 3: return Cube();
        case 4: return Plane();
        case 5: return Quad();
        default: return nullptr;
    }
}

std::shared_ptr<engine::Mesh> PrimitiveMeshes::CreateScaledMesh(int type, engine::Vector3 scale) {
    return CreateScaledMesh(GetMesh(type), scale);
}

std::shared_ptr<engine::Mesh> PrimitiveMeshes::CreateScaledMesh(const std::shared_ptr<const engine::Mesh>& mesh,
                                                                engine::Vector3 scale) {
    if (!mesh) return nullptr;
    auto copy = std::make_shared<engine::Mesh>(*mesh);
    // Scaling is per axis about the mesh's origin: with scale (2, 1, 3) the vertex (0.5, 0.5, 0.5)
    // becomes (1, 0.5, 1.5).
    for (engine::Vector3& v : copy->vertices) v = engine::Vector3::Scale(v, scale);
    // Uneven scaling tilts the faces, so the copied normals and bounds no longer fit the moved
    // vertices.
    copy->RecalculateNormals();
    copy->RecalculateBounds();
    return copy;
}
