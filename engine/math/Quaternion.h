#pragma once
// A rotation as a unit quaternion. Euler angles are degrees, applied Z first, then X, then Y:
// Euler(x, y, z) == AngleAxis(y, up) * AngleAxis(x, right) * AngleAxis(z, forward).

#include <cmath>
#include <type_traits>

#if defined(__SSE__)
#include <xmmintrin.h>
#endif

#include "engine/math/Mathf.h"
#include "engine/math/Vector3.h"

namespace engine {

struct Quaternion {
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;
    float w = 0.0f;

    constexpr Quaternion() = default;
    constexpr Quaternion(float x_, float y_, float z_, float w_) : x(x_), y(y_), z(z_), w(w_) {}

    static const Quaternion identity;

    // Building rotations
    static Quaternion Euler(float x, float y, float z);
    static Quaternion Euler(Vector3 euler) { return Euler(euler.x, euler.y, euler.z); }
    static Quaternion AngleAxis(float angle, Vector3 axis);
    // Rotation whose forward is `forward` and whose up leans towards `upwards`; identity for a zero forward.
    static Quaternion LookRotation(Vector3 forward, Vector3 upwards = Vector3::up);
    // The shortest rotation that turns `from` onto `to`.
    static Quaternion FromToRotation(Vector3 from, Vector3 to);
    static Quaternion Inverse(Quaternion rotation);

    // Reading rotations
    // Euler angles that rebuild this rotation, each in [0, 360).
    Vector3 eulerAngles() const;
    // Angle in degrees [0, 360] and unit axis; axis is right for (nearly) no rotation.
    void ToAngleAxis(float& angle, Vector3& axis) const;
    Quaternion normalized() const { return Normalize(*this); }
    void Normalize() { *this = Normalize(*this); }
    static Quaternion Normalize(Quaternion q);
    static constexpr float Dot(Quaternion a, Quaternion b) { return a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w; }
    // Angle in degrees [0, 180] between two rotations.
    static float Angle(Quaternion a, Quaternion b);

    // Blending
    static Quaternion Slerp(Quaternion a, Quaternion b, float t);
    static Quaternion SlerpUnclamped(Quaternion a, Quaternion b, float t);
    // Component blend along the shorter way, normalised; t clamped.
    static Quaternion Lerp(Quaternion a, Quaternion b, float t);
    // Turns from towards to by at most maxDegreesDelta.
    static Quaternion RotateTowards(Quaternion from, Quaternion to, float maxDegreesDelta);
};

inline constexpr Quaternion Quaternion::identity{0.0f, 0.0f, 0.0f, 1.0f};

// The builders below are inline: bullets and aims build several rotations each.

inline Quaternion Quaternion::Normalize(Quaternion q) {
    float length = std::sqrt(Dot(q, q));
    if (length < 1e-20f) return identity;
    return {q.x / length, q.y / length, q.z / length, q.w / length};
}

inline Quaternion Quaternion::Inverse(Quaternion q) {
    float sqrLength = Dot(q, q);
    if (sqrLength == 0.0f) return q;
    float s = 1.0f / sqrLength;
    return {-q.x * s, -q.y * s, -q.z * s, q.w * s};
}

inline Quaternion Quaternion::Euler(float x, float y, float z) {
    float hx = x * Mathf::Deg2Rad * 0.5f, hy = y * Mathf::Deg2Rad * 0.5f, hz = z * Mathf::Deg2Rad * 0.5f;
    float sx = std::sin(hx), cx = std::cos(hx);
    float sy = std::sin(hy), cy = std::cos(hy);
    float sz = std::sin(hz), cz = std::cos(hz);
    // Expanded product of the yaw, pitch and roll rotations in that order.
    return {cy * sx * cz + sy * cx * sz, sy * cx * cz - cy * sx * sz, cy * cx * sz - sy * sx * cz,
            cy * cx * cz + sy * sx * sz};
}

inline Quaternion Quaternion::AngleAxis(float angle, Vector3 axis) {
    float length = axis.magnitude();
    if (length < 1e-6f) return identity;
    float half = angle * Mathf::Deg2Rad * 0.5f;
    Vector3 v = axis * (std::sin(half) / length);
    return {v.x, v.y, v.z, std::cos(half)};
}

inline Quaternion Quaternion::FromToRotation(Vector3 from, Vector3 to) {
    Vector3 a = from.normalized(), b = to.normalized();
    if (a.sqrMagnitude() == 0.0f || b.sqrMagnitude() == 0.0f) return identity;
    float d = Vector3::Dot(a, b);
    if (d >= 1.0f - 1e-6f) return identity;
    if (d <= -1.0f + 1e-6f) {
        // Opposite: half a turn about any axis square to `from`.
        Vector3 axis = Vector3::Cross(Vector3::right, a);
        if (axis.sqrMagnitude() < 1e-6f) axis = Vector3::Cross(Vector3::up, a);
        axis.Normalize();
        return {axis.x, axis.y, axis.z, 0.0f};
    }
    // Half-way trick: (a x b, 1 + a.b) normalised is the rotation by the full angle.
    Vector3 c = Vector3::Cross(a, b);
    return Normalize({c.x, c.y, c.z, 1.0f + d});
}

namespace detail {

// Quaternion of the rotation whose columns are the orthonormal axes right, up, forward.
[[gnu::always_inline]] inline Quaternion FromBasis(Vector3 r, Vector3 u, Vector3 f) {
    // Matrix element m[row][col]: column 0 is r, column 1 is u, column 2 is f.
    float trace = r.x + u.y + f.z;
    Quaternion q;
    if (trace > 0.0f) {
        float s = std::sqrt(trace + 1.0f) * 2.0f;
        q = {(u.z - f.y) / s, (f.x - r.z) / s, (r.y - u.x) / s, 0.25f * s};
    } else if (r.x > u.y && r.x > f.z) {
        float s = std::sqrt(1.0f + r.x - u.y - f.z) * 2.0f;
        q = {0.25f * s, (u.x + r.y) / s, (f.x + r.z) / s, (u.z - f.y) / s};
    } else if (u.y > f.z) {
        float s = std::sqrt(1.0f + u.y - r.x - f.z) * 2.0f;
        q = {(u.x + r.y) / s, 0.25f * s, (f.y + u.z) / s, (f.x - r.z) / s};
    } else {
        float s = std::sqrt(1.0f + f.z - r.x - u.y) * 2.0f;
        q = {(f.x + r.z) / s, (f.y + u.z) / s, 0.25f * s, (r.y - u.x) / s};
    }
    return Quaternion::Normalize(q);
}

}  // namespace detail

// Forced inline so that the usual constant up folds into the cross product.
[[gnu::always_inline]] inline Quaternion Quaternion::LookRotation(Vector3 forward, Vector3 upwards) {
    Vector3 f = forward.normalized();
    if (f.sqrMagnitude() == 0.0f) return identity;
    Vector3 r = Vector3::Cross(upwards, f).normalized();
    // Up parallel to forward leaves the roll open: take the shortest turn from +Z.
    if (r.sqrMagnitude() == 0.0f) return FromToRotation(Vector3::forward, f);
    return detail::FromBasis(r, Vector3::Cross(f, r), f);
}

// Inline: every tracking bullet and turning agent steps one a frame.
// Angle followed by SlerpUnclamped, sharing their arc cosine: past Angle's near-same test the blend's
// cosine is the same |dot| that Angle took it of. A step that reaches the target blends by the
// weights 0 and 1 that the sines would give exactly (sin 0 and sin(theta) / sin(theta)).
inline Quaternion Quaternion::RotateTowards(Quaternion from, Quaternion to, float maxDegreesDelta) {
    const float dot = Dot(from, to);
    const float d = Mathf::Min(std::fabs(dot), 1.0f);
    if (d > 0.999999f) return to;
    const float theta = std::acos(d);
    const float angle = theta * 2.0f * Mathf::Rad2Deg;
    if (angle == 0.0f) return to;
    const float t = Mathf::Min(1.0f, maxDegreesDelta / angle);
    Quaternion b = to;
    if (dot < 0.0f) b = {-b.x, -b.y, -b.z, -b.w};
    float wa, wb;
    if (t == 1.0f) {
        wa = 0.0f;
        wb = 1.0f;
    } else if (d > 0.9995f) {
        wa = 1.0f - t;
        wb = t;
    } else {
        const float sine = std::sin(theta);
        wa = std::sin((1.0f - t) * theta) / sine;
        wb = std::sin(t * theta) / sine;
    }
    return Normalize({from.x * wa + b.x * wb, from.y * wa + b.y * wb, from.z * wa + b.z * wb, from.w * wa + b.w * wb});
}

namespace detail {

// The scalar forms: what a constant expression evaluates, and the four-lane forms' reference.
constexpr Quaternion TimesScalar(Quaternion a, Quaternion b) {
    return {a.w * b.x + a.x * b.w + a.y * b.z - a.z * b.y, a.w * b.y + a.y * b.w + a.z * b.x - a.x * b.z,
            a.w * b.z + a.z * b.w + a.x * b.y - a.y * b.x, a.w * b.w - a.x * b.x - a.y * b.y - a.z * b.z};
}
constexpr Vector3 RotateScalar(Quaternion q, Vector3 v) {
    // v + 2w(u x v) + 2u x (u x v), with u the vector part.
    Vector3 u{q.x, q.y, q.z};
    Vector3 t = Vector3::Cross(u, v) * 2.0f;
    return v + t * q.w + Vector3::Cross(u, t);
}

#if defined(__SSE__)

// Four lanes at a time: each lane runs the scalar form's float operations in its order, so the
// results are the same to the last bit (a NaN keeps being a NaN, not its sign); only the moves
// between scalars are gone.
// A value not known while compiling is gathered into its lanes once: left alone, the compiler
// gathers each shuffled copy anew from the scalars, a dozen moves a product. A constant one is
// left to fold.
inline __m128 Lanes(Quaternion q) {
    __m128 r = _mm_setr_ps(q.x, q.y, q.z, q.w);
    if (!(__builtin_constant_p(q.x) && __builtin_constant_p(q.y) && __builtin_constant_p(q.z) &&
          __builtin_constant_p(q.w)))
        asm("" : "+x"(r));
    return r;
}
inline __m128 Lanes(Vector3 v) {
    __m128 r = _mm_setr_ps(v.x, v.y, v.z, 0.0f);
    if (!(__builtin_constant_p(v.x) && __builtin_constant_p(v.y) && __builtin_constant_p(v.z))) asm("" : "+x"(r));
    return r;
}

// a x b in the first three lanes: (a.y b.z - a.z b.y, a.z b.x - a.x b.z, a.x b.y - a.y b.x).
inline __m128 CrossLanes(__m128 a, __m128 b) {
    const __m128 ayzx = _mm_shuffle_ps(a, a, _MM_SHUFFLE(3, 0, 2, 1));
    const __m128 azxy = _mm_shuffle_ps(a, a, _MM_SHUFFLE(3, 1, 0, 2));
    const __m128 bzxy = _mm_shuffle_ps(b, b, _MM_SHUFFLE(3, 1, 0, 2));
    const __m128 byzx = _mm_shuffle_ps(b, b, _MM_SHUFFLE(3, 0, 2, 1));
    return _mm_sub_ps(_mm_mul_ps(ayzx, bzxy), _mm_mul_ps(azxy, byzx));
}

inline Quaternion TimesLanes(Quaternion a, Quaternion b) {
    const __m128 va = Lanes(a);
    const __m128 vb = Lanes(b);
    // w = aw bw - ax bx - ay by - az bz: the second and third products enter w negated, which adds
    // exactly what subtracting them would.
    const __m128 negateW = _mm_setr_ps(0.0f, 0.0f, 0.0f, -0.0f);
    const __m128 p1 = _mm_mul_ps(_mm_shuffle_ps(va, va, _MM_SHUFFLE(3, 3, 3, 3)), vb);
    const __m128 p2 = _mm_mul_ps(_mm_shuffle_ps(va, va, _MM_SHUFFLE(0, 2, 1, 0)),
                                 _mm_shuffle_ps(vb, vb, _MM_SHUFFLE(0, 3, 3, 3)));
    const __m128 p3 = _mm_mul_ps(_mm_shuffle_ps(va, va, _MM_SHUFFLE(1, 0, 2, 1)),
                                 _mm_shuffle_ps(vb, vb, _MM_SHUFFLE(1, 1, 0, 2)));
    const __m128 p4 = _mm_mul_ps(_mm_shuffle_ps(va, va, _MM_SHUFFLE(2, 1, 0, 2)),
                                 _mm_shuffle_ps(vb, vb, _MM_SHUFFLE(2, 0, 2, 1)));
    const __m128 r = _mm_sub_ps(
        _mm_add_ps(_mm_add_ps(p1, _mm_xor_ps(p2, negateW)), _mm_xor_ps(p3, negateW)), p4);
    alignas(16) float out[4];
    _mm_store_ps(out, r);
    return {out[0], out[1], out[2], out[3]};
}

inline Vector3 RotateLanes(Quaternion q, Vector3 v) {
    const __m128 vq = Lanes(q);
    const __m128 vv = Lanes(v);
    const __m128 t = _mm_mul_ps(CrossLanes(vq, vv), _mm_set1_ps(2.0f));
    const __m128 w = _mm_shuffle_ps(vq, vq, _MM_SHUFFLE(3, 3, 3, 3));
    const __m128 r = _mm_add_ps(_mm_add_ps(vv, _mm_mul_ps(t, w)), CrossLanes(vq, t));
    alignas(16) float out[4];
    _mm_store_ps(out, r);
    return {out[0], out[1], out[2]};
}

#endif

}  // namespace detail

// Composition: (a * b) rotates by b first, then by a.
constexpr Quaternion operator*(Quaternion a, Quaternion b) {
#if defined(__SSE__)
    if (!std::is_constant_evaluated()) return detail::TimesLanes(a, b);
#endif
    return detail::TimesScalar(a, b);
}
// Rotates a point or direction.
constexpr Vector3 operator*(Quaternion q, Vector3 v) {
#if defined(__SSE__)
    if (!std::is_constant_evaluated()) return detail::RotateLanes(q, v);
#endif
    return detail::RotateScalar(q, v);
}
constexpr Quaternion& operator*=(Quaternion& a, Quaternion b) { return a = a * b; }
// Same rotation within float noise (q and -q are not equal, as in the engine's rule).
constexpr bool operator==(Quaternion a, Quaternion b) { return Quaternion::Dot(a, b) > 0.999999f; }
constexpr bool operator!=(Quaternion a, Quaternion b) { return !(a == b); }

}  // namespace engine
