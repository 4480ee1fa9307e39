/*
 * Defines the 4D operations on top of the shared templates and Mathf, treating w like the other
 * three components throughout.
 */
#include "engine/math/Vector4.h"

#include "engine/math/VectorOps.h"

namespace engine {

Vector4 Vector4::normalized() const { return detail::Normalized(*this); }
float Vector4::Distance(Vector4 a, Vector4 b) { return (a - b).magnitude(); }
// The clamp on t keeps the result between a and b.
Vector4 Vector4::Lerp(Vector4 a, Vector4 b, float t) { return LerpUnclamped(a, b, Mathf::Clamp01(t)); }
// t is not limited, so t 2 goes as far past b as b is from a.
Vector4 Vector4::LerpUnclamped(Vector4 a, Vector4 b, float t) { return a + (b - a) * t; }

Vector4 Vector4::MoveTowards(Vector4 current, Vector4 target, float maxDistanceDelta) {
    return detail::MoveTowards(current, target, maxDistanceDelta);
}

// b need not have unit length; a near-zero b gives the zero vector.
Vector4 Vector4::Project(Vector4 a, Vector4 b) { return detail::Project(a, b); }

Vector4 Vector4::Min(Vector4 a, Vector4 b) {
    return {Mathf::Min(a.x, b.x), Mathf::Min(a.y, b.y), Mathf::Min(a.z, b.z), Mathf::Min(a.w, b.w)};
}

Vector4 Vector4::Max(Vector4 a, Vector4 b) {
    return {Mathf::Max(a.x, b.x), Mathf::Max(a.y, b.y), Mathf::Max(a.z, b.z), Mathf::Max(a.w, b.w)};
}

}  // namespace engine
