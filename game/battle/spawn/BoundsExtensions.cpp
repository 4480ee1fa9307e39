/*
 * Turns axis-aligned bounds into lists of outline points and offers small calculations on bounds.
 * The private helpers build the points in the bounds' own space; the public methods then transform
 * them, copy them or project them to the screen. Methods that fill a vector resize it and
 * overwrite every slot, those that take a span need room for eight points, and those that walk an
 * object's children append to the list. The order of the points is a contract with the index
 * constants in the header, so neither may change alone.
 */
#include "game/battle/spawn/BoundsExtensions.h"

#include <algorithm>
#include <cmath>

#include "engine/base/Debug.h"
#include "engine/object/GameObject.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/Renderer.h"
#include "engine/ui/RectTransform.h"

namespace Game::Utils {

namespace {

using engine::Vector3;

// The largest finite float, used as the size that marks bounds as not set yet.
constexpr float kMaxFloat = 3.4028235e38f;

// The corners in index order: x-, then by y-, then z-.
std::array<Vector3, 8> Corners(const engine::Bounds& b) {
    // The index reads as bits: 4 for x+, 2 for y+, 1 for z+. Index 6 is therefore (x+, y+, z-),
    // which is RTF.
    const Vector3 c = b.center, e = b.extents;
    return {Vector3(c.x - e.x, c.y - e.y, c.z - e.z), Vector3(c.x - e.x, c.y - e.y, c.z + e.z),
            Vector3(c.x - e.x, c.y + e.y, c.z - e.z), Vector3(c.x - e.x, c.y + e.y, c.z + e.z),
            Vector3(c.x + e.x, c.y - e.y, c.z - e.z), Vector3(c.x + e.x, c.y - e.y, c.z + e.z),
            Vector3(c.x + e.x, c.y + e.y, c.z - e.z), Vector3(c.x + e.x, c.y + e.y, c.z + e.z)};
}

// Face centres in the order TOP, BOT, LFT, RHT, FWD, BCK. FWD is the z+ side here, whereas the F
// in the corner names stands for z-.
std::array<Vector3, 6> Faces(const engine::Bounds& b) {
    const Vector3 c = b.center, e = b.extents;
    return {c + Vector3(0, e.y, 0), c - Vector3(0, e.y, 0), c - Vector3(e.x, 0, 0),
            c + Vector3(e.x, 0, 0), c + Vector3(0, 0, e.z), c - Vector3(0, 0, e.z)};
}

// Old contents may stay, because the callers write every slot afterwards; a vector reused with the
// same count is not resized at all.
void Fit(std::vector<Vector3>& positions, std::size_t count) {
    if (positions.size() != count) positions.resize(count);
}

// Walks once round the footprint, so neighbouring entries are neighbouring outline points and the
// last joins the first. The y of 0 is a placeholder that both callers replace in their results.
std::array<Vector3, 8> Ring(const engine::Bounds& bounds) {
    const Vector3 c = bounds.center, e = bounds.extents;
    return {Vector3(c.x - e.x, 0, c.z - e.z), Vector3(c.x - e.x, 0, 0), Vector3(c.x - e.x, 0, c.z + e.z),
            Vector3(0, 0, c.z + e.z),         Vector3(c.x + e.x, 0, c.z + e.z), Vector3(c.x + e.x, 0, 0),
            Vector3(c.x + e.x, 0, c.z - e.z), Vector3(0, 0, c.z - e.z)};
}

// A span cannot be grown the way Fit grows a vector, so too little room is logged and refused
// before anything is written.
bool RoomForRing(std::span<Vector3> positions) {
    if (positions.size() >= 8) return true;
    engine::Debug::LogError("BoundsExtensions: an outline needs room for 8 points");
    return false;
}

}  // namespace

engine::Vector3 BoundsExtensions::GetInvalidBoundsSize() { return {kMaxFloat, kMaxFloat, kMaxFloat}; }

engine::Bounds BoundsExtensions::GetInvalidBoundsInstance() { return {Vector3::zero, GetInvalidBoundsSize()}; }

// Exact comparison is meant here, since only the marker size counts as invalid. All three axes
// have to match it, so flat or zero-sized bounds are still valid.
bool BoundsExtensions::IsValid(const engine::Bounds& bounds) {
    const Vector3 size = bounds.size();
    const Vector3 invalid = GetInvalidBoundsSize();
    return !(size.x == invalid.x && size.y == invalid.y && size.z == invalid.z);
}

void BoundsExtensions::GetCornerPositions(const engine::Bounds& bounds, const engine::Transform& transform,
                                          std::vector<Vector3>& positions) {
    Fit(positions, 8);
    const auto local = Corners(bounds);
    for (std::size_t i = 0; i < 8; ++i) positions[i] = transform.TransformPoint(local[i]);
}

void BoundsExtensions::GetCornerPositions(const engine::Bounds& bounds, std::vector<Vector3>& positions) {
    Fit(positions, 8);
    const auto local = Corners(bounds);
    std::copy(local.begin(), local.end(), positions.begin());
}

// Renderer bounds are already in world space, so the corners are copied without a transform.
void BoundsExtensions::GetCornerPositionsFromRendererBounds(const engine::Bounds& bounds, std::vector<Vector3>& positions) {
    GetCornerPositions(bounds, positions);
}

void BoundsExtensions::GetFacePositions(const engine::Bounds& bounds, const engine::Transform& transform,
                                        std::vector<Vector3>& positions) {
    Fit(positions, 6);
    const auto faces = Faces(bounds);
    for (std::size_t i = 0; i < 6; ++i) positions[i] = transform.TransformPoint(faces[i]);
}

void BoundsExtensions::GetCornerAndMidPointPositions(const engine::Bounds& bounds, const engine::Transform& transform,
                                                     std::vector<Vector3>& positions) {
    Fit(positions, 20);
    const auto local = Corners(bounds);
    // The corners have to be in place first, as the edge middles below are computed from these
    // transformed points.
    for (std::size_t i = 0; i < 8; ++i) positions[i] = transform.TransformPoint(local[i]);
    // Row i yields the point at index 8 + i, so the rows follow the header's edge constants from
    // LTF_RTF = 8 to LTF_LTB = 19. Row 4, for example, pairs LTF and LBF and fills index 12,
    // LTF_LBF.
    static constexpr std::array<std::array<int, 2>, 12> kEdges = {{{LTF, RTF}, {LBF, RBF}, {RTB, LTB}, {RBB, LBB},
                                                                   {LTF, LBF}, {RTB, RBB}, {LTB, LBB}, {RTF, RBF},
                                                                   {RBF, RBB}, {RTF, RTB}, {LBF, LBB}, {LTF, LTB}}};
    for (std::size_t i = 0; i < kEdges.size(); ++i) {
        positions[8 + i] = (positions[static_cast<std::size_t>(kEdges[i][0])] + positions[static_cast<std::size_t>(kEdges[i][1])]) * 0.5f;
    }
}

void BoundsExtensions::GetCornerAndMidPointPositions2D(const engine::Bounds& bounds, const engine::Transform& transform,
                                                       std::vector<Vector3>& positions, Axis flattenAxis) {
    Fit(positions, 8);
    const Vector3 c = bounds.center, e = bounds.extents;
    // A point at (u, v) on the face's two axes, the flattened coordinate 0.
    auto at = [&](float u, float v) {
        // With Y flattened, centre (2, 5, 3) and extents (1, 1, 4), the point (-1, 1) becomes (1,
        // 0, 7) and the top middle (0, 1) becomes (2, 0, 7).
        switch (flattenAxis) {
            case Axis::X: return Vector3(0, c.y + v * e.y, c.z + u * e.z);
            case Axis::Y: return Vector3(c.x + u * e.x, 0, c.z + v * e.z);
            case Axis::Z: break;
        }
        return Vector3(c.x + u * e.x, c.y + v * e.y, 0);
    };
    // In the order of the flat constants: LT, LB, RT, RB, then the top, right, bottom and left
    // middles.
    const Vector3 local[8] = {at(-1, 1), at(-1, -1), at(1, 1), at(1, -1), at(0, 1), at(1, 0), at(0, -1), at(-1, 0)};
    for (std::size_t i = 0; i < 8; ++i) positions[i] = transform.TransformPoint(local[i]);
}

bool BoundsExtensions::GetCornerAndMidPointPositionsXZ(const engine::Bounds& bounds, const engine::Transform& transform,
                                                       std::span<Vector3> positions) {
    if (!RoomForRing(positions)) return false;
    const auto ring = Ring(bounds);
    for (std::size_t i = 0; i < 8; ++i) {
        Vector3 world = transform.TransformPoint(ring[i]);
        // Set after the transform, so the ring is level at this height however the object is
        // placed or turned.
        world.y = 0.25f;
        positions[i] = world;
    }
    return true;
}

bool BoundsExtensions::GetCornerAndMidPointWorldPositionsXZ(const engine::Bounds& bounds, std::span<Vector3> positions) {
    if (!RoomForRing(positions)) return false;
    const auto ring = Ring(bounds);
    for (std::size_t i = 0; i < 8; ++i) positions[i] = {ring[i].x, 0.25f, ring[i].z};
    return true;
}

// Points go through the transform of the object that owns the collider, not the target's. The list
// is not cleared, so results of several calls can be gathered; collider kinds other than the three
// below add nothing.
void BoundsExtensions::GetColliderBoundsPoints(const engine::GameObject& target, std::vector<Vector3>& list,
                                               int ignoreLayers) {
    std::vector<engine::Collider*> colliders;
    target.GetComponentsInChildren(colliders, true);
    for (engine::Collider* collider : colliders) {
        const engine::GameObject& owner = *collider->gameObject();
        if (IsIgnored(owner.layer, ignoreLayers)) continue;
        const engine::Transform& at = *owner.transform();
        if (const auto* sphere = dynamic_cast<const engine::SphereCollider*>(collider)) {
            // The cube's side is the diameter, so each face centre lies on the sphere: radius 0.5
            // gives points 0.5 from the centre along each axis.
            const auto faces = Faces(engine::Bounds(sphere->center(), Vector3::one * (2 * sphere->radius())));
            for (const Vector3& p : faces) list.push_back(at.TransformPoint(p));
        } else if (const auto* box = dynamic_cast<const engine::BoxCollider*>(collider)) {
            for (const Vector3& p : Corners(engine::Bounds(box->center(), box->size()))) list.push_back(at.TransformPoint(p));
        } else if (const auto* capsule = dynamic_cast<const engine::CapsuleCollider*>(collider)) {
            Vector3 size = Vector3::one * (2 * capsule->radius());
            // A capsule is never shorter than its diameter. Radius 0.5 and height 2 give length 2,
            // while radius 1 and height 1 also give 2, which is a sphere.
            const float length = std::max(capsule->height(), 2 * capsule->radius());
            // Direction 0 lies along x and 2 along z; any other value is taken as y. The two
            // remaining axes keep the diameter.
            if (capsule->direction() == 0) size.x = length;
            else if (capsule->direction() == 2) size.z = length;
            else size.y = length;
            for (const Vector3& p : Faces(engine::Bounds(capsule->center(), size))) list.push_back(at.TransformPoint(p));
        }
    }
}

void BoundsExtensions::GetRenderBoundsPoints(const engine::GameObject& target, std::vector<Vector3>& list,
                                             int ignoreLayers) {
    std::vector<engine::Renderer*> renderers;
    target.GetComponentsInChildren(renderers, true);
    for (const engine::Renderer* renderer : renderers) {
        if (IsIgnored(renderer->gameObject()->layer, ignoreLayers)) continue;
        // Added as they are, since these bounds are in world space already.
        for (const Vector3& p : Corners(renderer->bounds())) list.push_back(p);
    }
}

void BoundsExtensions::GetMeshFilterBoundsPoints(const engine::GameObject& target, std::vector<Vector3>& list,
                                                 int ignoreLayers) {
    std::vector<engine::MeshFilter*> filters;
    target.GetComponentsInChildren(filters, true);
    for (const engine::MeshFilter* filter : filters) {
        // The mesh is tested first because its bounds are read below; a filter without one is
        // skipped.
        if (!filter->sharedMesh || IsIgnored(filter->gameObject()->layer, ignoreLayers)) continue;
        const engine::Transform& at = *filter->gameObject()->transform();
        for (const Vector3& p : Corners(filter->sharedMesh->bounds)) list.push_back(at.TransformPoint(p));
    }
    // Rectangles are collected in a second pass, so their points follow all mesh points. The layer
    // mask is applied to the mesh filters only.
    std::vector<engine::ui::RectTransform*> rects;
    target.GetComponentsInChildren(rects, true);
    for (const engine::ui::RectTransform* rect : rects) {
        // Shared static storage that each rectangle overwrites, so its corners are copied into the
        // list before the next one is read.
        rectTransformCorners = rect->GetWorldCorners();
        list.insert(list.end(), rectTransformCorners.begin(), rectTransformCorners.end());
    }
}

engine::Bounds BoundsExtensions::Transform(const engine::Bounds& bounds, const engine::Matrix4x4& matrix) {
    const Vector3 e = bounds.extents;
    Vector3 size;
    for (int k = 0; k < 3; ++k) {
        // Absolute values make each local axis add its full reach along world axis k; signed terms
        // could cancel out. A quarter turn about y takes extents (1, 2, 3) to (3, 2, 1), so the
        // size becomes (6, 4, 2). The result is again axis-aligned, so at other angles it is
        // larger than the turned box.
        const float extent = std::abs(matrix(k, 0) * e.x) + std::abs(matrix(k, 1) * e.y) + std::abs(matrix(k, 2) * e.z);
        (k == 0 ? size.x : k == 1 ? size.y : size.z) = 2 * extent;
    }
    // The centre takes the whole matrix, translation included, while the size above uses only the
    // upper 3x3 part.
    return {matrix.MultiplyPoint(bounds.center), size};
}

std::array<Vector3, 8> BoundsExtensions::GetScreenSpaceCornerPoints(const engine::Bounds& bounds,
                                                                    const engine::Camera& camera) {
    std::array<Vector3, 8> points = Corners(bounds);
    for (Vector3& p : points) p = camera.WorldToScreenPoint(p);
    return points;
}

engine::Rect BoundsExtensions::GetScreenRectangle(const engine::Bounds& bounds, const engine::Camera& camera) {
    const auto points = GetScreenSpaceCornerPoints(bounds, camera);
    // Starting from a real point rather than 0 keeps the rectangle from being stretched to the
    // screen origin.
    float minX = points[0].x, maxX = points[0].x, minY = points[0].y, maxY = points[0].y;
    for (const Vector3& p : points) {
        minX = std::min(minX, p.x), maxX = std::max(maxX, p.x);
        minY = std::min(minY, p.y), maxY = std::max(maxY, p.y);
    }
    return engine::Rect::MinMaxRect(minX, minY, maxX, maxY);
}

// Flat bounds give 0, and the marker for unset bounds overflows to infinity.
float BoundsExtensions::Volume(const engine::Bounds& bounds) {
    const Vector3 size = bounds.size();
    return size.x * size.y * size.z;
}

// Works on a copy, so the argument stays as it was. The marker for unset bounds gets no special
// treatment, so a caller gathering bounds has to check IsValid first.
engine::Bounds BoundsExtensions::ExpandToContain(const engine::Bounds& bounds, const engine::Bounds& other) {
    engine::Bounds grown = bounds;
    grown.Encapsulate(other);
    return grown;
}

// Two opposite corners are enough: both boxes are axis-aligned, so every other point of the inner
// one lies between them on each axis.
bool BoundsExtensions::ContainsBounds(const engine::Bounds& bounds, const engine::Bounds& other) {
    return bounds.Contains(other.min()) && bounds.Contains(other.max());
}

bool BoundsExtensions::CloserToPoint(const engine::Bounds& bounds, Vector3 point, const engine::Bounds& other) {
    const float mine = (bounds.ClosestPoint(point) - point).sqrMagnitude();
    const float theirs = (other.ClosestPoint(point) - point).sqrMagnitude();
    // Squared distances order the same way as distances and need no root. A point inside both
    // boxes gives 0 for each, which is the usual tie.
    if (mine != theirs) return mine < theirs;
    // With the point at x = 1 and centres at x = 0 and x = 3, the squares are 1 and 4, so the
    // first box wins. Equal centre distances also return true, so swapping the two boxes can give
    // true both times.
    return (bounds.center - point).sqrMagnitude() <= (other.center - point).sqrMagnitude();
}

}  // namespace Game::Utils
