/*
 * Templates that need just V::Dot, the basic operators and a default constructor that yields zero,
 * so one body serves each dimension. Thresholds guard the divisions by a length.
 */
#pragma once
// Internal: the vector routines that Vector2, Vector3 and Vector4 share, written once over any of them.

#include <cmath>

#include "engine/math/Mathf.h"

namespace engine::detail {

template <class V>
V Normalized(V v) {
    float length = std::sqrt(V::Dot(v, v));
    return length > 1e-5f ? v / length : V{};
}

template <class V>
V MoveTowards(V current, V target, float maxDistanceDelta) {
    V toTarget = target - current;
    float sqrDistance = V::Dot(toTarget, toTarget);
    // The zero test prevents a division by zero below. The sign test is needed because squaring
    // hides it: a delta of -12 would otherwise seem to reach a target 10 away.
    if (sqrDistance == 0.0f || (maxDistanceDelta >= 0.0f && sqrDistance <= maxDistanceDelta * maxDistanceDelta))
        return target;
    return current + toTarget / std::sqrt(sqrDistance) * maxDistanceDelta;
}

template <class V>
V ClampMagnitude(V v, float maxLength) {
    float sqrLength = V::Dot(v, v);
    // Comparing squares spares short vectors the root, and returns a zero vector before the
    // division.
    if (sqrLength <= maxLength * maxLength) return v;
    return v / std::sqrt(sqrLength) * maxLength;
}

template <class V>
float Angle(V from, V to) {
    float denominator = std::sqrt(V::Dot(from, from) * V::Dot(to, to));
    if (denominator < 1e-15f) return 0.0f;
    // Rounding can push the ratio just outside [-1, 1], where acos returns NaN.
    float cosine = Mathf::Clamp(V::Dot(from, to) / denominator, -1.0f, 1.0f);
    return std::acos(cosine) * Mathf::Rad2Deg;
}

template <class V>
V Reflect(V inDirection, V inNormal) {
    // Needs a unit normal: (1, -1) off (0, 1) has dot -1 and gives (1, 1).
    return inDirection - inNormal * (2.0f * V::Dot(inNormal, inDirection));
}

template <class V>
V Project(V v, V onNormal) {
    float sqrLength = V::Dot(onNormal, onNormal);
    if (sqrLength < Mathf::Epsilon) return V{};
    // Dividing by the squared length lets onNormal have any length above the threshold.
    return onNormal * (V::Dot(v, onNormal) / sqrLength);
}

// velocity carries the motion between calls, so the caller keeps it and passes it back each frame.
template <class V>
V SmoothDamp(V current, V target, V& velocity, float smoothTime, float maxSpeed, float deltaTime) {
    smoothTime = Mathf::Max(0.0001f, smoothTime);
    float omega = 2.0f / smoothTime;
    float x = omega * deltaTime;
    // A rational approximation of exp(-x).
    float decay = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
    // Saved because target is moved below when the distance is capped.
    V goal = target;
    V change = ClampMagnitude(current - target, maxSpeed * smoothTime);
    target = current - change;
    V temp = (velocity + change * omega) * deltaTime;
    // temp must already hold the old velocity's contribution.
    velocity = (velocity - temp * omega) * decay;
    V output = target + (change + temp) * decay;
    // Stop at the goal rather than overshoot it.
    if (V::Dot(goal - current, output - goal) > 0.0f) {
        output = goal;
        velocity = V{};
    }
    return output;
}

}  // namespace engine::detail
