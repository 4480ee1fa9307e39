/*
 * Builds a box from centre, size and turn, then answers containment, clamping and overlap
 * questions about it on x and z. The constructor works out the bounds, bottom corners and margin
 * directions that the later tests read, so a zone whose centre, size or rotation changes must be
 * built anew. The hasRotation flag picks the path: unturned zones compare against min and max,
 * while turned ones go into the box's own frame or through the separating-axis test.
 */
#include "game/battle/spawn/BoxZone.h"

#include <algorithm>
#include <cmath>

#include "engine/math/Random.h"
#include "engine/object/GameObject.h"
#include "engine/object/Transform.h"
#include "engine/physics/BoxCollider.h"

namespace {

// The lower bound below it, else the upper bound above it, else the value; an empty range gives
// the lower bound below it and the upper bound otherwise.
float ClampRange(float value, float lower, float upper) {
    if (value < lower) return lower;
    if (value > upper) return upper;
    return value;
}

// The smallest and largest projection of four points on the axis.
void Project(const std::array<engine::Vector3, 4>& points, engine::Vector3 axis, float& lo, float& hi) {
    // Seeding both ends from the first point gives a true range without sentinel values. The axis
    // need not have unit length, since both point sets are measured on the same one.
    lo = hi = engine::Vector3::Dot(points[0], axis);
    for (std::size_t i = 1; i < points.size(); ++i) {
        const float at = engine::Vector3::Dot(points[i], axis);
        lo = std::min(lo, at);
        hi = std::max(hi, at);
    }
}

std::array<engine::Vector3, 4> Expanded(const BoxZone& zone, float margin) {
    std::array<engine::Vector3, 4> out;
    // Each corner moves by the margin along both sides of the box, so with a margin of 0.5 a box 4
    // wide becomes 5 wide.
    for (std::size_t i = 0; i < out.size(); ++i) out[i] = zone.corners[i] + zone.marginCorners[i] * margin;
    return out;
}

// True when one of the edges of `edges` separates the two point sets.
bool Separated(const std::array<engine::Vector3, 4>& edges, const std::array<engine::Vector3, 4>& first,
               const std::array<engine::Vector3, 4>& second) {
    for (std::size_t i = 0; i < edges.size(); ++i) {
        // In a rectangle an edge runs along the normal of its neighbouring edges, so edge
        // directions serve directly as separating axes. The modulo closes the loop from the last
        // corner to the first.
        engine::Vector3 axis = edges[(i + 1) % edges.size()] - edges[i];
        // Without y, boxes at different heights can still meet.
        axis.y = 0;
        float lo1, hi1, lo2, hi2;
        Project(first, axis, lo1, hi1);
        Project(second, axis, lo2, hi2);
        // The strict comparison makes ranges that share just an endpoint count as touching, as in
        // the unturned test.
        if (hi1 < lo2 || lo1 > hi2) return true;
    }
    return false;
}

}  // namespace

BoxZone::BoxZone(engine::Vector3 center_, engine::Vector3 size_, engine::Quaternion rotation_)
    : center(center_), size(size_), rotation(rotation_) {
    const engine::Vector3 h = size * 0.5f;
    centerXZ = {center.x, center.y - h.y, center.z};
    // These bounds ignore the rotation, so they describe the box only while hasRotation is false.
    min = center - h;
    max = center + h;
    // The corners go round the bottom face, neighbours next to each other; Separated relies on
    // this order to get edges rather than diagonals.
    corners = {center + rotation * engine::Vector3(-h.x, -h.y, -h.z), center + rotation * engine::Vector3(h.x, -h.y, -h.z),
               center + rotation * engine::Vector3(h.x, -h.y, h.z), center + rotation * engine::Vector3(-h.x, -h.y, h.z)};
    hasRotation = !(rotation == engine::Quaternion::identity);
    // Same order as the corners, because Expanded pairs the two arrays by index.
    marginCorners = {rotation * engine::Vector3(-1, -1, -1), rotation * engine::Vector3(1, -1, -1),
                     rotation * engine::Vector3(1, -1, 1), rotation * engine::Vector3(-1, -1, 1)};
}

BoxZone BoxZone::FromBoxCollider(const engine::BoxCollider& collider) {
    const engine::Transform& at = *collider.gameObject()->transform();
    return {at.TransformPoint(collider.center()), engine::Vector3::Scale(collider.size(), at.lossyScale()), at.rotation()};
}

BoxZone BoxZone::FromLocalBounds(const engine::Transform& transform, const engine::Bounds& bounds) {
    return {transform.TransformPoint(bounds.center), bounds.size(), transform.rotation()};
}

bool BoxZone::IsContainsXZ(engine::Vector3 point) const {
    if (!hasRotation) return min.x <= point.x && point.x <= max.x && min.z <= point.z && point.z <= max.z;
    // Undoing the turn lets half sizes serve as limits. For a 4 by 2 zone at the origin turned 90
    // degrees about y, the point z = 1.5 becomes 1.5 along local x and is inside the limit of 2.
    const engine::Vector3 local = engine::Quaternion::Inverse(rotation) * (point - center);
    return std::abs(local.x) <= size.x * 0.5f && std::abs(local.z) <= size.z * 0.5f;
}

engine::Vector3 BoxZone::ClampXZ(engine::Vector3 point, float radius) const {
    if (!hasRotation) {
        return {ClampRange(point.x, min.x + radius, max.x - radius), point.y,
                ClampRange(point.z, min.z + radius, max.z - radius)};
    }
    engine::Vector3 local = engine::Quaternion::Inverse(rotation) * (point - center);
    // Held at 0: a zone narrower than twice the radius would otherwise widen the range past its border.
    const float inset = std::max(0.0f, std::min(radius, std::min(size.x, size.z) * 0.5f - radius));
    const float x = size.x * 0.5f - inset;
    const float z = size.z * 0.5f - inset;
    local.x = ClampRange(local.x, -x, x);
    local.z = ClampRange(local.z, -z, z);
    return center + rotation * local;
}

bool BoxZone::IsIntersectsXZ(const BoxZone& other, float margin) const {
    // One turned box is enough to need the axis test, since its min and max do not follow the
    // turn.
    if (hasRotation || other.hasRotation) return IsIntersectsXZ_SAT(other, margin);
    return min.x - margin <= other.max.x + margin && max.x + margin >= other.min.x - margin &&
           min.z - margin <= other.max.z + margin && max.z + margin >= other.min.z - margin;
}

bool BoxZone::IsIntersectsXZ_SAT(const BoxZone& other, float margin) const {
    const std::array<engine::Vector3, 4> mine = Expanded(*this, margin);
    const std::array<engine::Vector3, 4> theirs = Expanded(other, margin);
    // Two rectangles are apart exactly when an edge direction of one or the other separates them,
    // so both sets of edges must fail to.
    return !Separated(mine, mine, theirs) && !Separated(theirs, mine, theirs);
}

engine::Vector3 BoxZone::GetRandomPoint(float a, float b, float c, float d) const {
    return GetRandomPoint(a, b, c, d, engine::Random::State());
}

engine::Vector3 BoxZone::GetRandomPoint(float a, float b, float c, float d, engine::RandomState& random) const {
    // The factors are fractions of the full size measured from the centre: with size.x 10, a =
    // -0.5 and b = 0.5 cover the whole width, 5 to each side.
    const float x = random.Range(size.x * a, size.x * b);
    const float z = random.Range(size.z * c, size.z * d);
    return {center.x + x, 0, center.z + z};
}
