#include "engine/physics/ColliderShape.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

Vector3 Axis(int axis) { return axis == 0 ? Vector3::right : (axis == 2 ? Vector3::forward : Vector3::up); }

Vector3 Abs(Vector3 v) { return {std::fabs(v.x), std::fabs(v.y), std::fabs(v.z)}; }

Vector3 NearestOnSegment(Vector3 a, Vector3 b, Vector3 point) {
    Vector3 ab = b - a;
    float lengthSq = ab.sqrMagnitude();
    float t = lengthSq > 0.0f ? std::clamp(Vector3::Dot(point - a, ab) / lengthSq, 0.0f, 1.0f) : 0.0f;
    return a + ab * t;
}

// Contains() forgives float noise at the surface.
constexpr float kSurfaceSlack = 1e-5f;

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
            if (clamped.x == local.x && clamped.y == local.y && clamped.z == local.z) return point;
            return center + rotation * clamped;
        }
        case ShapeKind::Sphere:
        case ShapeKind::Capsule: {
            Vector3 core = NearestOnSegment(SegmentStart(), SegmentEnd(), point);
            Vector3 away = point - core;
            float distance = away.magnitude();
            if (distance <= radius) return point;
            return core + away * (radius / distance);
        }
    }
    return point;
}

bool ColliderShape::Contains(Vector3 point) const {
    return (ClosestPoint(point) - point).sqrMagnitude() <= kSurfaceSlack * kSurfaceSlack;
}

Vector3 ColliderShape::SurfaceNormal(Vector3 point) const {
    if (kind == ShapeKind::Box) {
        Vector3 local = Quaternion::Inverse(rotation) * (point - center);
        int face = 0;
        float best = -1.0f;
        for (int axis = 0; axis < 3; ++axis) {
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
