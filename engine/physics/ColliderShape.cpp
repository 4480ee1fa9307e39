/*
 * Answers geometric questions about a placed sphere, box or capsule: nearest point, containment,
 * ray hit, surface normal and bounds. Boxes are handled in their own local frame, where the
 * rotation drops out. Spheres and capsules share one path, since SegmentStart and SegmentEnd both
 * give the centre for a sphere, which makes it a capsule with a segment of no length. Contains
 * rests on ClosestPoint, and Raycast begins with Contains.
 */
#include "engine/physics/ColliderShape.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <utility>

namespace engine {
namespace {

Vector3 Axis(int axis) { return axis == 0 ? Vector3::right : (axis == 2 ? Vector3::forward : Vector3::up); }

Vector3 Abs(Vector3 v) { return {std::fabs(v.x), std::fabs(v.y), std::fabs(v.z)}; }

Vector3 NearestOnSegment(Vector3 a, Vector3 b, Vector3 point) {
    Vector3 ab = b - a;
    float lengthSq = ab.sqrMagnitude();
    // A segment of no length, as a sphere gives, would divide zero by zero, so it takes a instead.
    // Clamping t holds the answer between the two ends.
    float t = lengthSq > 0.0f ? std::clamp(Vector3::Dot(point - a, ab) / lengthSq, 0.0f, 1.0f) : 0.0f;
    return a + ab * t;
}

// Contains() forgives float noise at the surface.
constexpr float kSurfaceSlack = 1e-5f;

// The nearer non-negative root of |o + t d|^2 = r^2 for a unit d, o relative to the centre.
bool RaySphere(Vector3 origin, Vector3 direction, Vector3 center, float radius, float& t) {
    const Vector3 o = origin - center;
    const float b = Vector3::Dot(o, direction);
    const float c = o.sqrMagnitude() - radius * radius;
    const float disc = b * b - c;
    if (disc < 0.0f) return false;
    // With o at (-5, 0, 0), direction (1, 0, 0) and radius 1, b is -5, c is 24 and disc is 1, so t
    // is 4. A negative t means the sphere lies behind the origin or already holds it, and counts
    // as a miss.
    t = -b - std::sqrt(disc);
    return t >= 0.0f;
}

}  // namespace

ColliderShape ColliderShape::Sphere(Vector3 center, float radius) {
    ColliderShape shape;
    shape.kind = ShapeKind::Sphere;
    shape.center = center;
    shape.radius = radius;
    return shape;
}

ColliderShape ColliderShape::Box(Vector3 center, Vector3 halfExtents, Quaternion rotation) {
    ColliderShape shape;
    shape.kind = ShapeKind::Box;
    shape.center = center;
    // std::clamp in ClosestPoint needs a low bound no greater than its high one, which negative
    // half extents would break.
    shape.halfExtents = Abs(halfExtents);
    shape.rotation = rotation;
    return shape;
}

ColliderShape ColliderShape::Capsule(Vector3 point0, Vector3 point1, float radius) {
    ColliderShape shape;
    shape.kind = ShapeKind::Capsule;
    shape.center = (point0 + point1) * 0.5f;
    shape.radius = radius;
    Vector3 along = point1 - point0;
    shape.halfSegment = along.magnitude() * 0.5f;
    shape.axis = 1;
    // Coinciding points give no direction to turn towards, so the rotation stays identity and the
    // capsule acts as a sphere.
    if (shape.halfSegment > 0.0f) shape.rotation = Quaternion::FromToRotation(Vector3::up, along);
    return shape;
}

Vector3 ColliderShape::SegmentStart() const {
    if (kind != ShapeKind::Capsule) return center;
    return center - rotation * Axis(axis) * halfSegment;
}

Vector3 ColliderShape::SegmentEnd() const {
    if (kind != ShapeKind::Capsule) return center;
    return center + rotation * Axis(axis) * halfSegment;
}

Vector3 ColliderShape::ClosestPoint(Vector3 point) const {
    switch (kind) {
        case ShapeKind::Box: {
            Vector3 local = Quaternion::Inverse(rotation) * (point - center);
            Vector3 clamped{std::clamp(local.x, -halfExtents.x, halfExtents.x),
                            std::clamp(local.y, -halfExtents.y, halfExtents.y),
                            std::clamp(local.z, -halfExtents.z, halfExtents.z)};
            // A point inside is handed back as it came: turning it there and back would add
            // rounding error, and Contains measures that difference.
            if (clamped.x == local.x && clamped.y == local.y && clamped.z == local.z) return point;
            return center + rotation * clamped;
        }
        case ShapeKind::Sphere:
        case ShapeKind::Capsule: {
            Vector3 core = NearestOnSegment(SegmentStart(), SegmentEnd(), point);
            Vector3 away = point - core;
            float distance = away.magnitude();
            // For a radius of zero or more this also keeps a distance of 0 from the division
            // below. Outside, radius 2 and distance 5 scale away by 0.4, which lands 2 from the
            // core.
            if (distance <= radius) return point;
            return core + away * (radius / distance);
        }
    }
    return point;
}

bool ColliderShape::Contains(Vector3 point) const {
    return (ClosestPoint(point) - point).sqrMagnitude() <= kSurfaceSlack * kSurfaceSlack;
}

bool ColliderShape::Raycast(Vector3 origin, Vector3 direction, float maxDistance, float& distance) const {
    if (Contains(origin)) return false;
    float best = std::numeric_limits<float>::infinity();
    if (kind == ShapeKind::Box) {
        const Quaternion inverse = Quaternion::Inverse(rotation);
        const Vector3 o = inverse * (origin - center);
        const Vector3 d = inverse * direction;
        float enter = -std::numeric_limits<float>::infinity();
        float leave = std::numeric_limits<float>::infinity();
        for (int axis = 0; axis < 3; ++axis) {
            // A ray parallel to this pair of faces never crosses them: it misses when it starts
            // outside them, and otherwise they set no limit.
            if (std::fabs(d[axis]) < 1e-12f) {
                if (std::fabs(o[axis]) > halfExtents[axis]) return false;
                continue;
            }
            float t0 = (-halfExtents[axis] - o[axis]) / d[axis];
            float t1 = (halfExtents[axis] - o[axis]) / d[axis];
            if (t0 > t1) std::swap(t0, t1);
            // The ray is inside the box only while it is between all three pairs of faces, so the
            // latest entry and the earliest exit count. From (-5, 0, 0) along x towards half
            // extents of 1, enter is 4 and leave is 6.
            enter = std::max(enter, t0);
            leave = std::min(leave, t1);
        }
        if (enter > leave || enter < 0.0f) return false;
        best = enter;
    } else {
        const Vector3 a = SegmentStart();
        const Vector3 b = SegmentEnd();
        float t = 0.0f;
        if (RaySphere(origin, direction, a, radius, t)) best = std::min(best, t);
        if (RaySphere(origin, direction, b, radius, t)) best = std::min(best, t);
        const Vector3 along = b - a;
        const float length = along.magnitude();
        if (length > 0.0f) {
            // The side of the capsule: the cylinder around its segment, between the caps.
            const Vector3 unit = along / length;
            const Vector3 rel = origin - a;
            const Vector3 dPerp = direction - unit * Vector3::Dot(direction, unit);
            const Vector3 oPerp = rel - unit * Vector3::Dot(rel, unit);
            const float qa = dPerp.sqrMagnitude();
            const float qb = 2.0f * Vector3::Dot(oPerp, dPerp);
            const float qc = oPerp.sqrMagnitude() - radius * radius;
            const float disc = qb * qb - 4.0f * qa * qc;
            // A ray along the segment has no part across it, so qa nears zero and the caps alone
            // decide.
            if (qa > 1e-12f && disc >= 0.0f) {
                t = (-qb - std::sqrt(disc)) / (2.0f * qa);
                const float at = Vector3::Dot(rel + direction * t, unit);
                if (t >= 0.0f && at >= 0.0f && at <= length) best = std::min(best, t);
            }
        }
    }
    if (!(best <= maxDistance)) return false;
    distance = best;
    return true;
}

Vector3 ColliderShape::SurfaceNormal(Vector3 point) const {
    if (kind == ShapeKind::Box) {
        Vector3 local = Quaternion::Inverse(rotation) * (point - center);
        int face = 0;
        float best = -1.0f;
        for (int axis = 0; axis < 3; ++axis) {
            // Dividing by the half extent makes the faces comparable: with half extents (1, 2, 3),
            // local (1, 1, 1) reaches 1, 0.5 and 0.33, so x wins. A flat axis counts as reached,
            // and a tie goes to the lower axis.
            float reach = halfExtents[axis] > 0.0f ? std::fabs(local[axis]) / halfExtents[axis] : 1.0f;
            if (reach > best) {
                best = reach;
                face = axis;
            }
        }
        Vector3 normal;
        normal[face] = local[face] < 0.0f ? -1.0f : 1.0f;
        return rotation * normal;
    }
    return (point - NearestOnSegment(SegmentStart(), SegmentEnd(), point)).normalized();
}

Bounds ColliderShape::bounds() const {
    if (kind == ShapeKind::Box) {
        Vector3 ax = Abs(rotation * Vector3::right) * halfExtents.x;
        Vector3 ay = Abs(rotation * Vector3::up) * halfExtents.y;
        Vector3 az = Abs(rotation * Vector3::forward) * halfExtents.z;
        Bounds box;
        box.center = center;
        // Each world axis sums what the three turned half extents reach along it: a cube of half
        // extent 1 turned 45 degrees about y reaches 0.707 + 0.707 = 1.414 on x.
        box.extents = ax + ay + az;
        return box;
    }
    Vector3 a = SegmentStart();
    Vector3 b = SegmentEnd();
    Bounds box;
    box.SetMinMax(Vector3::Min(a, b) - Vector3::one * radius, Vector3::Max(a, b) + Vector3::one * radius);
    return box;
}

}  // namespace engine
