/*
 * Built-in shapes are generated as vertices and triangle indices, then given normals and bounds by
 * the same methods that are open to other meshes. Round shapes stack (height, radius) rings and
 * join neighbours into bands, flat ends are separate discs, and the cube, plane and quad are laid
 * out directly. BuiltinMeshes::Get builds a shape on its first request and hands out the same
 * shared mesh from then on, so a change made through one pointer shows everywhere.
 */
#include "engine/render/Mesh.h"

#include <cmath>
#include <map>
#include <numbers>

namespace engine {
namespace {

constexpr float kPi = std::numbers::pi_v<float>;

void AddTriangle(Mesh& mesh, int a, int b, int c) {
    mesh.triangles.insert(mesh.triangles.end(), {a, b, c});
}

// Rings of vertices around the y axis: each ring is (height, radius); the faces between rings point outwards.
void Lathe(Mesh& mesh, const std::vector<std::pair<float, float>>& rings, int segments) {
    const int first = static_cast<int>(mesh.vertices.size());
    for (const auto& [y, r] : rings) {
        // The `<=` repeats the ring's first point at the full turn, so 24 segments give 25
        // vertices and the last face can use s + 1 without wrapping.
        for (int s = 0; s <= segments; ++s) {
            const float angle = 2.0f * kPi * static_cast<float>(s) / static_cast<float>(segments);
            mesh.vertices.push_back({r * std::cos(angle), y, r * std::sin(angle)});
        }
    }
    const int stride = segments + 1;
    for (std::size_t ring = 0; ring + 1 < rings.size(); ++ring) {
        for (int s = 0; s < segments; ++s) {
            // With 24 segments, ring 1 and s = 2 give a = first + 27 and b = first + 52, the same
            // angle one ring on. Rings must be listed from bottom to top, or the faces turn
            // inwards.
            const int a = first + static_cast<int>(ring) * stride + s;
            const int b = a + stride;
            // Clockwise seen from outside: up the ring, then along it.
            AddTriangle(mesh, a, b, a + 1);
            AddTriangle(mesh, a + 1, b, b + 1);
        }
    }
}

// A flat disc cap at height y, facing up or down.
void Cap(Mesh& mesh, float y, float radius, int segments, bool up) {
    // The cap adds its own rim vertices instead of sharing the side's ring. Normals are summed per
    // vertex, so this keeps the edge sharp.
    const int centre = static_cast<int>(mesh.vertices.size());
    mesh.vertices.push_back({0, y, 0});
    for (int s = 0; s <= segments; ++s) {
        const float angle = 2.0f * kPi * static_cast<float>(s) / static_cast<float>(segments);
        mesh.vertices.push_back({radius * std::cos(angle), y, radius * std::sin(angle)});
    }
    for (int s = 0; s < segments; ++s) {
        const int a = centre + 1 + s;
        // The order of the last two indices picks the front. At s = 0, a lies on +x and a + 1 is
        // turned towards +z; z cross x is +y, so (centre, a + 1, a) faces up.
        if (up) {
            AddTriangle(mesh, centre, a + 1, a);
        } else {
            AddTriangle(mesh, centre, a, a + 1);
        }
    }
}

// Rings of a hemisphere-capped shape: a sphere when halfSegment is 0.
std::vector<std::pair<float, float>> RoundRings(float radius, float halfSegment, int latitude) {
    std::vector<std::pair<float, float>> rings;
    for (int i = 0; i <= latitude; ++i) {
        const float phi = -kPi / 2.0f + kPi * static_cast<float>(i) / static_cast<float>(latitude);
        const float y = radius * std::sin(phi);
        const float r = radius * std::cos(phi);
        // Rings below the equator move down and those above it move up. For latitude 16 the
        // equator is i = 8; a capsule emits it twice, at -0.5 and 0.5, which forms the straight
        // side and makes 18 rings instead of 17. Latitude must be even for a ring to fall on the
        // equator.
        const float shift = i < latitude / 2 ? -halfSegment : (i > latitude / 2 ? halfSegment : 0.0f);
        if (i == latitude / 2 && halfSegment > 0.0f) {
            rings.push_back({-halfSegment, r});
            rings.push_back({halfSegment, r});
        } else {
            rings.push_back({y + shift, r});
        }
    }
    return rings;
}

std::shared_ptr<Mesh> Make(PrimitiveType type) {
    auto mesh = std::make_shared<Mesh>();
    mesh->name = BuiltinMeshes::FileName(type);
    switch (type) {
        case PrimitiveType::Sphere: Lathe(*mesh, RoundRings(0.5f, 0.0f, 16), 24); break;
        case PrimitiveType::Capsule: Lathe(*mesh, RoundRings(0.5f, 0.5f, 16), 24); break;
        case PrimitiveType::Cylinder:
            Lathe(*mesh, {{-1.0f, 0.5f}, {1.0f, 0.5f}}, 24);
            Cap(*mesh, 1.0f, 0.5f, 24, true);
            Cap(*mesh, -1.0f, 0.5f, 24, false);
            break;
        case PrimitiveType::Cube: {
            // Six faces of four vertices each, so that every face keeps its own normal.
            const Vector3 axes[6][3] = {
                {{0, 0, -1}, {1, 0, 0}, {0, 1, 0}}, {{0, 0, 1}, {-1, 0, 0}, {0, 1, 0}},
                {{1, 0, 0}, {0, 0, 1}, {0, 1, 0}},  {{-1, 0, 0}, {0, 0, -1}, {0, 1, 0}},
                {{0, 1, 0}, {1, 0, 0}, {0, 0, 1}},  {{0, -1, 0}, {1, 0, 0}, {0, 0, -1}},
            };
            // Each row is (normal, u, v), and v cross u must equal the normal, or that face is
            // wound backwards. In the first row, y cross x is -z, as needed.
            for (const auto& face : axes) {
                const Vector3 n = face[0] * 0.5f, u = face[1] * 0.5f, v = face[2] * 0.5f;
                const int base = static_cast<int>(mesh->vertices.size());
                mesh->vertices.insert(mesh->vertices.end(), {n - u - v, n - u + v, n + u + v, n + u - v});
                AddTriangle(*mesh, base, base + 1, base + 2);
                AddTriangle(*mesh, base, base + 2, base + 3);
            }
            break;
        }
        case PrimitiveType::Plane:
            for (int z = 0; z <= 10; ++z) {
                for (int x = 0; x <= 10; ++x) {
                    mesh->vertices.push_back({static_cast<float>(x) - 5.0f, 0.0f, static_cast<float>(z) - 5.0f});
                }
            }
            for (int z = 0; z < 10; ++z) {
                for (int x = 0; x < 10; ++x) {
                    // A row holds 11 vertices, so a + 11 is the same x one step along z. The cell
                    // x = 3, z = 2 has corners 25, 26, 36 and 37.
                    const int a = z * 11 + x;
                    AddTriangle(*mesh, a, a + 11, a + 1);
                    AddTriangle(*mesh, a + 1, a + 11, a + 12);
                }
            }
            break;
        case PrimitiveType::Quad:
            mesh->vertices = {{-0.5f, -0.5f, 0}, {-0.5f, 0.5f, 0}, {0.5f, 0.5f, 0}, {0.5f, -0.5f, 0}};
            mesh->triangles = {0, 1, 2, 0, 2, 3};
            break;
    }
    // These come last because they read the finished vertices and triangles.
    mesh->RecalculateNormals();
    mesh->RecalculateBounds();
    return mesh;
}

}  // namespace

void Mesh::RecalculateBounds() {
    if (vertices.empty()) {
        bounds = Bounds();
        return;
    }
    // Starting from a real vertex, not from zero, keeps the origin out of the box of a mesh that
    // lies away from it.
    Vector3 low = vertices.front(), high = vertices.front();
    for (const Vector3& v : vertices) {
        low = Vector3::Min(low, v);
        high = Vector3::Max(high, v);
    }
    bounds.SetMinMax(low, high);
}

void Mesh::RecalculateNormals() {
    normals.assign(vertices.size(), Vector3::zero);
    const std::size_t count = vertices.size();
    for (std::size_t i = 0; i + 2 < triangles.size(); i += 3) {
        const auto a = static_cast<std::size_t>(triangles[i]);
        const auto b = static_cast<std::size_t>(triangles[i + 1]);
        const auto c = static_cast<std::size_t>(triangles[i + 2]);
        // A negative index became a huge std::size_t in the cast, so this one comparison rejects
        // it too. The bad triangle is skipped and the others still count.
        if (a >= count || b >= count || c >= count) continue;
        // Clockwise from the front, so the front normal is (b - a) x (c - a).
        const Vector3 face = Vector3::Cross(vertices[b] - vertices[a], vertices[c] - vertices[a]);
        // The cross product is added unnormalised: its length is twice the triangle's area, which
        // is what weights the mean by area.
        normals[a] += face;
        normals[b] += face;
        normals[c] += face;
    }
    for (Vector3& n : normals) n = n.normalized();
}

const char* BuiltinMeshes::FileName(PrimitiveType type) {
    switch (type) {
        case PrimitiveType::Sphere: return "New-Sphere.fbx";
        case PrimitiveType::Capsule: return "New-Capsule.fbx";
        case PrimitiveType::Cylinder: return "New-Cylinder.fbx";
        case PrimitiveType::Cube: return "Cube.fbx";
        case PrimitiveType::Plane: return "New-Plane.fbx";
        case PrimitiveType::Quad: return "Quad.fbx";
    }
    return "";
}

std::shared_ptr<Mesh> BuiltinMeshes::Get(PrimitiveType type) {
    static std::map<PrimitiveType, std::shared_ptr<Mesh>> made;
    // A type not seen before gets a null pointer here, which marks it as still to be made.
    auto& slot = made[type];
    if (!slot) slot = Make(type);
    return slot;
}

std::shared_ptr<Mesh> BuiltinMeshes::Get(std::string_view name) {
    // Relies on the enum running from 0 to Quad without gaps; a shape numbered after Quad needs a
    // new bound.
    for (int i = 0; i <= static_cast<int>(PrimitiveType::Quad); ++i) {
        const auto type = static_cast<PrimitiveType>(i);
        if (name == FileName(type)) return Get(type);
    }
    return nullptr;
}

}  // namespace engine
