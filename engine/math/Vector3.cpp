/*
 * Defines the 3D operations that are too long for the header or build on VectorOps.h. Most forward
 * to the shared templates; RotateTowards has its own algorithm, which handles direction and length
 * separately and falls back to MoveTowards when a direction is undefined.
 */
#include "engine/math/Vector3.h"

#include "engine/math/VectorOps.h"

#include <algorithm>
#include <cmath>

namespace engine {

Vector3 Vector3::Lerp(Vector3 a, Vector3 b, float t) { return LerpUnclamped(a, b, Mathf::Clamp01(t)); }

Vector3 Vector3::MoveTowards(Vector3 current, Vector3 target, float maxDistanceDelta) {
    return detail::MoveTowards(current, target, maxDistanceDelta);
}

Vector3 Vector3::ClampMagnitude(Vector3 vector, float maxLength) { return detail::ClampMagnitude(vector, maxLength); }
Vector3 Vector3::RotateTowards(Vector3 current, Vector3 target, float maxRadiansDelta, float maxMagnitudeDelta) {
    const float currentLength = current.magnitude();
    const float targetLength = target.magnitude();
    // Both vectors need a usable direction; otherwise the straight-line step at the end applies.
    if (currentLength > 1e-6f && targetLength > 1e-6f) {
        const Vector3 from = current / currentLength;
        const Vector3 to = target / targetLength;
        // Rounding can push the dot product of two unit vectors just past 1, where acos would
        // return NaN.
        const float angle = std::acos(Mathf::Clamp(Dot(from, to), -1.0f, 1.0f));
        const float length = Mathf::MoveTowards(currentLength, targetLength, maxMagnitudeDelta);
        // Lands exactly on the target direction, and also takes out parallel vectors, whose cross
        // product gives no axis.
        if (angle <= maxRadiansDelta || angle < 1e-6f) return to * length;
        // The turn happens in the plane of both; opposite directions turn about any perpendicular axis.
        Vector3 axis = Cross(from, to);
        if (axis.sqrMagnitude() < 1e-12f) {
            // A nearly vertical from is almost parallel to up, so right takes over: up crossed
            // with right gives (0, 0, -1).
            axis = Cross(from, std::fabs(from.y) < 0.99f ? Vector3::up : Vector3::right);
        }
        axis = axis.normalized();
        // A unit vector at right angles to from, on the side of to. Turning right towards up gives
        // axis forward and ortho up, so the cosine and sine mix below keeps unit length.
        const Vector3 ortho = Cross(axis, from);
        const float turn = std::min(maxRadiansDelta, angle);
        return (from * std::cos(turn) + ortho * std::sin(turn)) * length;
    }
    return MoveTowards(current, target, maxMagnitudeDelta);
}

float Vector3::Angle(Vector3 from, Vector3 to) { return detail::Angle(from, to); }

// The sign tells whether axis agrees with the cross product: right to up is +90 about forward and
// -90 about back.
float Vector3::SignedAngle(Vector3 from, Vector3 to, Vector3 axis) {
    return Angle(from, to) * Mathf::Sign(Dot(axis, Cross(from, to)));
}

Vector3 Vector3::Project(Vector3 vector, Vector3 onNormal) { return detail::Project(vector, onNormal); }

// A near-zero planeNormal projects to zero, which leaves the vector unchanged.
Vector3 Vector3::ProjectOnPlane(Vector3 vector, Vector3 planeNormal) {
    return vector - detail::Project(vector, planeNormal);
}

Vector3 Vector3::Reflect(Vector3 inDirection, Vector3 inNormal) { return detail::Reflect(inDirection, inNormal); }

Vector3 Vector3::SmoothDamp(Vector3 current, Vector3 target, Vector3& currentVelocity, float smoothTime,
                            float maxSpeed, float deltaTime) {
    return detail::SmoothDamp(current, target, currentVelocity, smoothTime, maxSpeed, deltaTime);
}

}  // namespace engine
