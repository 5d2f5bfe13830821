#pragma once
// Four-wide helpers the drop solver's files share (SSE2 only).
#include <box2d/box2d.h>

#if defined(__SSE2__)
#include <emmintrin.h>

namespace engine::physics2d {

// Four points, their x and their y each in one register (two by two: x0 y0 x1 y1 and x2 y2 x3 y3).
inline void Gather4(const b2Vec2* a, const b2Vec2* b, const b2Vec2* c, const b2Vec2* d, __m128& xs,
                    __m128& ys) {
    const __m128 zero = _mm_setzero_ps();
    const __m128 ab = _mm_loadh_pi(_mm_loadl_pi(zero, reinterpret_cast<const __m64*>(a)),
                                   reinterpret_cast<const __m64*>(b));
    const __m128 cd = _mm_loadh_pi(_mm_loadl_pi(zero, reinterpret_cast<const __m64*>(c)),
                                   reinterpret_cast<const __m64*>(d));
    xs = _mm_shuffle_ps(ab, cd, _MM_SHUFFLE(2, 0, 2, 0));
    ys = _mm_shuffle_ps(ab, cd, _MM_SHUFFLE(3, 1, 3, 1));
}

// Four points of `at`.
inline void Gather4(const b2Vec2* at, int a, int b, int c, int d, __m128& xs, __m128& ys) {
    Gather4(at + a, at + b, at + c, at + d, xs, ys);
}

} // namespace engine::physics2d
#endif
