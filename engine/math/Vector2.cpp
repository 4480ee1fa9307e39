/*
 * Defines the 2D operations that build on the shared templates in VectorOps.h, which keeps that
 * header and Mathf out of Vector2.h.
 */
#include "engine/math/Vector2.h"

#include "engine/math/VectorOps.h"

namespace engine {

Vector2 Vector2::normalized() const { return detail::Normalized(*this); }
float Vector2::Distance(Vector2 a, Vector2 b) { return (a - b).magnitude(); }
// The clamp on t keeps the result between a and b; LerpUnclamped extrapolates.
Vector2 Vector2::Lerp(Vector2 a, Vector2 b, float t) { return LerpUnclamped(a, b, Mathf::Clamp01(t)); }

Vector2 Vector2::MoveTowards(Vector2 current, Vector2 target, float maxDistanceDelta) {
    return detail::MoveTowards(current, target, maxDistanceDelta);
}

Vector2 Vector2::ClampMagnitude(Vector2 vector, float maxLength) { return detail::ClampMagnitude(vector, maxLength); }
float Vector2::Angle(Vector2 from, Vector2 to) { return detail::Angle(from, to); }

// The 2D cross product supplies the sign: from (1, 0) to (0, 1) it is 1, giving +90, and with the
// arguments swapped it is -1, giving -90.
float Vector2::SignedAngle(Vector2 from, Vector2 to) {
    return Angle(from, to) * Mathf::Sign(from.x * to.y - from.y * to.x);
}

Vector2 Vector2::Reflect(Vector2 inDirection, Vector2 inNormal) { return detail::Reflect(inDirection, inNormal); }

Vector2 Vector2::SmoothDamp(Vector2 current, Vector2 target, Vector2& currentVelocity, float smoothTime,
                            float maxSpeed, float deltaTime) {
    return detail::SmoothDamp(current, target, currentVelocity, smoothTime, maxSpeed, deltaTime);
}

}  // namespace engine
