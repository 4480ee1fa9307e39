#pragma once
// Outline points of bounds: corners, face points, edge middles and flat outlines, in local or world
// space, of colliders, renderers and meshes under an object; and a few general bounds helpers. The
// map uses the ground-plane ring to turn static scenery into avoidance obstacles.

#include <array>
#include <span>
#include <vector>

#include "engine/math/Bounds.h"
#include "engine/math/Matrix4x4.h"
#include "engine/math/Rect.h"
#include "engine/math/Vector3.h"
#include "engine/object/Transform.h"

namespace engine {
class Camera;
class GameObject;
}  // namespace engine

namespace Game::Utils {

class BoundsExtensions {
public:
    // ---- Index names ----
    // Corners: L/R = x-/x+, B/T = y-/y+, last letter F/B = z-/z+.
    static constexpr int LBF = 0, LBB = 1, LTF = 2, LTB = 3, RBF = 4, RBB = 5, RTF = 6, RTB = 7;
    // Edge middles, after the corners.
    static constexpr int LTF_RTF = 8, LBF_RBF = 9, RTB_LTB = 10, RBB_LBB = 11, LTF_LBF = 12, RTB_RBB = 13,
                         LTB_LBB = 14, RTF_RBF = 15, RBF_RBB = 16, RTF_RTB = 17, LBF_LBB = 18, LTF_LTB = 19;
    // Flat outline points.
    static constexpr int LT = 0, LB = 1, RT = 2, RB = 3, LT_RT = 4, RT_RB = 5, RB_LB = 6, LB_LT = 7;
    // Faces.
    static constexpr int TOP = 0, BOT = 1, LFT = 2, RHT = 3, FWD = 4, BCK = 5;
    enum class Axis { X = 0, Y = 1, Z = 2 };

    // Shared scratch for the point-gathering members (main thread).
    static inline std::array<engine::Vector3, 8> corners{};
    static inline std::array<engine::Vector3, 4> rectTransformCorners{};

    // ---- Validity ----
    // Bounds of centre 0 and the largest float as size on every axis: "no bounds yet".
    static engine::Bounds GetInvalidBoundsInstance();
    static engine::Vector3 GetInvalidBoundsSize();
    static bool IsValid(const engine::Bounds& bounds);

    // ---- Points (a caller's vector of another length is resized) ----
    // The 8 corners in index order, transformed to world space / untransformed / of world bounds.
    static void GetCornerPositions(const engine::Bounds& bounds, const engine::Transform& transform,
                                   std::vector<engine::Vector3>& positions);
    static void GetCornerPositions(const engine::Bounds& bounds, std::vector<engine::Vector3>& positions);
    static void GetCornerPositionsFromRendererBounds(const engine::Bounds& bounds, std::vector<engine::Vector3>& positions);
    // Centre plus the extents up, down, left, right, forward, back, transformed.
    static void GetFacePositions(const engine::Bounds& bounds, const engine::Transform& transform,
                                 std::vector<engine::Vector3>& positions);
    // The 8 transformed corners, then the 12 edge middles halfway between their named corners.
    static void GetCornerAndMidPointPositions(const engine::Bounds& bounds, const engine::Transform& transform,
                                              std::vector<engine::Vector3>& positions);
    // The 4 corners of the face across the flattened axis (that coordinate 0), then its 4 edge
    // middles, transformed. Left/right and top/bottom run along (z, y) for X, (x, z) for Y, (x, y) for Z.
    static void GetCornerAndMidPointPositions2D(const engine::Bounds& bounds, const engine::Transform& transform,
                                                std::vector<engine::Vector3>& positions, Axis flattenAxis);
    // Eight points round the footprint of local `bounds`, in world space at height 0.25: the corners
    // and the edge middles in the order (-x, -z), (-x, 0), (-x, +z), (0, +z), (+x, +z), (+x, 0),
    // (+x, -z), (0, -z). An edge middle takes 0, not the centre, on its other axis. `positions`
    // needs room for eight; with less nothing is written and false is returned.
    static bool GetCornerAndMidPointPositionsXZ(const engine::Bounds& bounds, const engine::Transform& transform,
                                                std::span<engine::Vector3> positions);
    // The same ring of bounds already in world space, untransformed.
    static bool GetCornerAndMidPointWorldPositionsXZ(const engine::Bounds& bounds, std::span<engine::Vector3> positions);

    // ---- Points of what is under an object, appended ----
    // Per collider not on an ignored layer: a sphere's 6 cube face points, a box's 8 corners, a
    // capsule's 6 face points of its bounds along its direction.
    static void GetColliderBoundsPoints(const engine::GameObject& target, std::vector<engine::Vector3>& list,
                                        int ignoreLayers);
    // The 8 corners of each renderer's world bounds.
    static void GetRenderBoundsPoints(const engine::GameObject& target, std::vector<engine::Vector3>& list,
                                      int ignoreLayers);
    // The 8 transformed corners of each mesh's bounds, then the 4 world corners of every rectangle.
    static void GetMeshFilterBoundsPoints(const engine::GameObject& target, std::vector<engine::Vector3>& list,
                                          int ignoreLayers);

    // ---- Helpers ----
    // Bounds of the box turned and moved by the matrix.
    static engine::Bounds Transform(const engine::Bounds& bounds, const engine::Matrix4x4& matrix);
    static std::array<engine::Vector3, 8> GetScreenSpaceCornerPoints(const engine::Bounds& bounds,
                                                                     const engine::Camera& camera);
    static engine::Rect GetScreenRectangle(const engine::Bounds& bounds, const engine::Camera& camera);
    static float Volume(const engine::Bounds& bounds);
    static engine::Bounds ExpandToContain(const engine::Bounds& bounds, const engine::Bounds& other);
    static bool ContainsBounds(const engine::Bounds& bounds, const engine::Bounds& other);
    // At least as close to the point as the other, by closest points and, on a tie, by centres.
    static bool CloserToPoint(const engine::Bounds& bounds, engine::Vector3 point, const engine::Bounds& other);
    // A layer is ignored when its bit is already in the mask.
    static bool IsIgnored(int layer, int ignoreLayers) { return (ignoreLayers | (1 << layer)) == ignoreLayers; }
};

}  // namespace Game::Utils
