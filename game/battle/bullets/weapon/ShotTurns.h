#pragma once
// The turns of a shot (a rotation times a rotation, a rotation applied to a direction) worked out
// four lanes at a time. Each lane runs the same float operations in the same order as
// engine::Quaternion's operators, so every result is equal to theirs to the last bit; only the
// scalar moves between them are gone. Without SSE they are the engine operators themselves.

#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"

#if defined(__SSE__)
#include <xmmintrin.h>
#endif

namespace Game::Weapon::ShotTurns {

#if defined(__SSE__)

namespace detail {

inline __m128 Load(engine::Quaternion q) { return _mm_setr_ps(q.x, q.y, q.z, q.w); }
inline __m128 Load(engine::Vector3 v) { return _mm_setr_ps(v.x, v.y, v.z, 0.0f); }

// a x b in the first three lanes: (a.y b.z - a.z b.y, a.z b.x - a.x b.z, a.x b.y - a.y b.x).
inline __m128 Cross(__m128 a, __m128 b) {
    const __m128 ayzx = _mm_shuffle_ps(a, a, _MM_SHUFFLE(3, 0, 2, 1));
    const __m128 azxy = _mm_shuffle_ps(a, a, _MM_SHUFFLE(3, 1, 0, 2));
    const __m128 bzxy = _mm_shuffle_ps(b, b, _MM_SHUFFLE(3, 1, 0, 2));
    const __m128 byzx = _mm_shuffle_ps(b, b, _MM_SHUFFLE(3, 0, 2, 1));
    return _mm_sub_ps(_mm_mul_ps(ayzx, bzxy), _mm_mul_ps(azxy, byzx));
}

}  // namespace detail

// a * b: b's turn first, then a's.
inline engine::Quaternion Times(engine::Quaternion a, engine::Quaternion b) {
    const __m128 va = detail::Load(a);
    const __m128 vb = detail::Load(b);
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

// q * v: v + 2w (u x v) + u x (2 (u x v)), with u the vector part of q.
inline engine::Vector3 Apply(engine::Quaternion q, engine::Vector3 v) {
    const __m128 vq = detail::Load(q);
    const __m128 vv = detail::Load(v);
    const __m128 t = _mm_mul_ps(detail::Cross(vq, vv), _mm_set1_ps(2.0f));
    const __m128 w = _mm_shuffle_ps(vq, vq, _MM_SHUFFLE(3, 3, 3, 3));
    const __m128 r = _mm_add_ps(_mm_add_ps(vv, _mm_mul_ps(t, w)), detail::Cross(vq, t));
    alignas(16) float out[4];
    _mm_store_ps(out, r);
    return {out[0], out[1], out[2]};
}

#else

inline engine::Quaternion Times(engine::Quaternion a, engine::Quaternion b) { return a * b; }
inline engine::Vector3 Apply(engine::Quaternion q, engine::Vector3 v) { return q * v; }

#endif

}  // namespace Game::Weapon::ShotTurns
