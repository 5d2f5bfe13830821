// The drop solver's liquid density: each drop's density over its neighbours within the kernel's reach,
// the moves that bring it back to the rest density where it is above, the viscosity that evens out
// neighbours' speeds, and drops that stay at rest. Each phase works on one stripe's drops and gathers
// from their neighbours in a fixed order (Jacobi): the result does not depend on the number of threads.
#include <algorithm>
#include <cmath>

#include "DropSolver.h"
#include "DropSolverSimd.h"

#if defined(__SSE2__)
#include <emmintrin.h>
#endif
// Where the processor has eight-wide registers (asked once, the first time a density is worked out),
// the density, correction and viscosity phases take a drop's neighbours eight at a time, and the density
// phase sixteen at a time where it has sixteen-wide ones (the other two gain nothing from them: their
// terms are too few for what it takes to gather them).
#if defined(__x86_64__) && defined(__GNUC__)
#include <immintrin.h>
#define DROP_WIDE 1
#define DROP_WIDE_FN __attribute__((target("avx2")))
#define DROP_WIDE16_FN __attribute__((target("avx2,avx512f,avx512dq")))
#else
#define DROP_WIDE 0
#endif

namespace engine::physics2d {

namespace {
// The kernel, over the distance as a share of its reach.
inline float Kernel(float q) {
    const float a = 1.0f - q;
    return a * a * a;
}

#if defined(__SSE2__)
// For each set of four (a bit each), the places of those in it, first to last, and how many.
alignas(16) constexpr int kKept[16][4] = {{0, 0, 0, 0}, {0, 0, 0, 0}, {1, 0, 0, 0}, {0, 1, 0, 0},
                                          {2, 0, 0, 0}, {0, 2, 0, 0}, {1, 2, 0, 0}, {0, 1, 2, 0},
                                          {3, 0, 0, 0}, {0, 3, 0, 0}, {1, 3, 0, 0}, {0, 1, 3, 0},
                                          {2, 3, 0, 0}, {0, 2, 3, 0}, {1, 2, 3, 0}, {0, 1, 2, 3}};
constexpr int kKeptCount[16] = {0, 1, 1, 2, 1, 2, 2, 3, 1, 2, 2, 3, 2, 3, 3, 4};

// The four lanes of x and of y each added up two by two, (0 + 1) + (2 + 3): x and y in the low lanes.
inline __m128 HorizontalSums(__m128 x, __m128 y) {
    const __m128 lo = _mm_unpacklo_ps(x, y), hi = _mm_unpackhi_ps(x, y); // x0 y0 x1 y1, x2 y2 x3 y3
    return _mm_add_ps(_mm_add_ps(lo, _mm_movehl_ps(lo, lo)), _mm_add_ps(hi, _mm_movehl_ps(hi, hi)));
}

// The same for four registers at once: lane l holds the sum of register l.
inline __m128 HorizontalSums(__m128 a, __m128 b, __m128 c, __m128 d) {
    _MM_TRANSPOSE4_PS(a, b, c, d);
    return _mm_add_ps(_mm_add_ps(a, b), _mm_add_ps(c, d));
}

// A drop's sums in the density phase, four lanes each: its neighbours' weights, the diagonal and the
// gradient's x and y.
struct DensitySums4 {
    __m128 rho = _mm_setzero_ps(), diag = _mm_setzero_ps(), x = _mm_setzero_ps(), y = _mm_setzero_ps();
};

// Four of a drop's neighbours (nb, at positions `at`; the drop at vx, vy) in the density phase: their
// terms added to the sums, each one's weight and gradient factor kept in `weight` and `coef`.
inline void DensityFour(const b2Vec2* at, const int* nb, __m128 vx, __m128 vy, __m128 limit, __m128 inv,
                        DensitySums4& sums, float* coef, float* weight) {
    const __m128 one = _mm_set1_ps(1.0f), three = _mm_set1_ps(3.0f), tiny = _mm_set1_ps(1e-12f);
    __m128 px, py;
    Gather4(at, nb[0], nb[1], nb[2], nb[3], px, py);
    const __m128 dx = _mm_sub_ps(px, vx), dy = _mm_sub_ps(py, vy);
    const __m128 d2 = _mm_add_ps(_mm_mul_ps(dx, dx), _mm_mul_ps(dy, dy));
    const __m128 in = _mm_and_ps(_mm_cmplt_ps(d2, limit), _mm_cmpge_ps(d2, tiny));
    const __m128 r = _mm_sqrt_ps(d2);
    const __m128 a = _mm_and_ps(in, _mm_sub_ps(one, _mm_mul_ps(r, inv)));
    const __m128 a2 = _mm_mul_ps(a, a);
    const __m128 w = _mm_mul_ps(a2, a);
    const __m128 slope = _mm_mul_ps(_mm_mul_ps(three, a2), inv);
    const __m128 c = _mm_and_ps(in, _mm_div_ps(slope, _mm_max_ps(r, tiny)));
    sums.rho = _mm_add_ps(sums.rho, w);
    sums.diag = _mm_add_ps(sums.diag, _mm_mul_ps(slope, slope));
    sums.x = _mm_add_ps(sums.x, _mm_mul_ps(c, dx));
    sums.y = _mm_add_ps(sums.y, _mm_mul_ps(c, dy));
    _mm_storeu_ps(coef, c);
    _mm_storeu_ps(weight, w);
}

// Four of a drop's neighbours in the correction (the drop's multiplier in lI, its point in vx, vy):
// their pushes, by the gradient factors `coef`, added to the sums.
inline void CorrectionFour(const b2Vec2* at, const float* lambda, const int* nb, const float* coef, __m128 lI,
                           __m128 vx, __m128 vy, __m128& sumX, __m128& sumY) {
    __m128 px, py;
    Gather4(at, nb[0], nb[1], nb[2], nb[3], px, py);
    const __m128 lj = _mm_setr_ps(lambda[nb[0]], lambda[nb[1]], lambda[nb[2]], lambda[nb[3]]);
    const __m128 f = _mm_mul_ps(_mm_add_ps(lI, lj), _mm_loadu_ps(coef));
    sumX = _mm_add_ps(sumX, _mm_mul_ps(f, _mm_sub_ps(px, vx)));
    sumY = _mm_add_ps(sumY, _mm_mul_ps(f, _mm_sub_ps(py, vy)));
}

// The corrected point of a drop at xi: moved by `step` times its sums where it moves at all.
inline void Corrected(b2Vec2* out, b2Vec2 xi, bool moves, float step, __m128 sumX, __m128 sumY) {
    if (!moves) {
        *out = xi;
        return;
    }
    const __m128 move = _mm_mul_ps(_mm_set1_ps(step), HorizontalSums(sumX, sumY));
    _mm_storel_pi(reinterpret_cast<__m64*>(out), _mm_add_ps(_mm_set_ps(0.0f, 0.0f, xi.y, xi.x), move));
}

// Four of a drop's neighbours in the viscosity (the drop's speed in ux, uy): their speeds' differences
// weighted by `weight`, and the weights, added to the sums.
inline void ViscosityFour(const b2Vec2* speeds, const int* nb, const float* weight, __m128 ux, __m128 uy,
                          __m128& sumX, __m128& sumY, __m128& sumW) {
    __m128 qx, qy;
    Gather4(speeds, nb[0], nb[1], nb[2], nb[3], qx, qy);
    const __m128 w = _mm_loadu_ps(weight);
    sumX = _mm_add_ps(sumX, _mm_mul_ps(w, _mm_sub_ps(qx, ux)));
    sumY = _mm_add_ps(sumY, _mm_mul_ps(w, _mm_sub_ps(qy, uy)));
    sumW = _mm_add_ps(sumW, w);
}
#endif

#if DROP_WIDE
bool Wide() {
    static const bool wide = __builtin_cpu_supports("avx2");
    return wide;
}

// Two points' x and y, as x0 y0 x1 y1.
DROP_WIDE_FN inline __m128 Two(const b2Vec2* at, int a, int b) {
    return _mm_loadh_pi(_mm_castpd_ps(_mm_load_sd(reinterpret_cast<const double*>(at + a))),
                        reinterpret_cast<const __m64*>(at + b));
}

DROP_WIDE_FN inline __m256 Join(__m128 lo, __m128 hi) {
    return _mm256_insertf128_ps(_mm256_castps128_ps256(lo), hi, 1);
}

// Eight neighbours' points, x and y each in one register in the neighbours' order: x0 y0 x1 y1 | x4 y4
// x5 y5 and x2 y2 x3 y3 | x6 y6 x7 y7 shuffled.
DROP_WIDE_FN inline void Gather8(const b2Vec2* at, const int* nb, __m256& xs, __m256& ys) {
    const __m256 ab = Join(Two(at, nb[0], nb[1]), Two(at, nb[4], nb[5]));
    const __m256 cd = Join(Two(at, nb[2], nb[3]), Two(at, nb[6], nb[7]));
    xs = _mm256_shuffle_ps(ab, cd, _MM_SHUFFLE(2, 0, 2, 0));
    ys = _mm256_shuffle_ps(ab, cd, _MM_SHUFFLE(3, 1, 3, 1));
}

// Eight terms added to a four-wide sum as the four-wide loops add them: the first four, then the next.
DROP_WIDE_FN inline __m128 AddInTurn(__m128 sum, __m256 terms) {
    return _mm_add_ps(_mm_add_ps(sum, _mm256_castps256_ps128(terms)), _mm256_extractf128_ps(terms, 1));
}

// The phases work out each neighbour's terms eight (or sixteen) at a time, with the very operations of
// the four-wide loops in KernelPhase, and add them to four-wide sums in the same order, four after
// four: the drops come out the same to the bit. (A list's last four, when it holds an odd number of
// fours, go four-wide.)

// Eight of a drop's neighbours in the density phase (as DensityFour).
DROP_WIDE_FN inline void DensityEight(const b2Vec2* at, const int* nb, __m256 vx, __m256 vy, __m256 limit,
                                      __m256 inv, DensitySums4& sums, float* coef, float* weight) {
    const __m256 one = _mm256_set1_ps(1.0f), three = _mm256_set1_ps(3.0f), tiny = _mm256_set1_ps(1e-12f);
    __m256 px, py;
    Gather8(at, nb, px, py);
    const __m256 dx = _mm256_sub_ps(px, vx), dy = _mm256_sub_ps(py, vy);
    const __m256 d2 = _mm256_add_ps(_mm256_mul_ps(dx, dx), _mm256_mul_ps(dy, dy));
    const __m256 in =
        _mm256_and_ps(_mm256_cmp_ps(d2, limit, _CMP_LT_OQ), _mm256_cmp_ps(d2, tiny, _CMP_GE_OQ));
    const __m256 r = _mm256_sqrt_ps(d2);
    const __m256 a = _mm256_and_ps(in, _mm256_sub_ps(one, _mm256_mul_ps(r, inv)));
    const __m256 a2 = _mm256_mul_ps(a, a);
    const __m256 w = _mm256_mul_ps(a2, a);
    const __m256 slope = _mm256_mul_ps(_mm256_mul_ps(three, a2), inv);
    const __m256 c = _mm256_and_ps(in, _mm256_div_ps(slope, _mm256_max_ps(r, tiny)));
    sums.rho = AddInTurn(sums.rho, w);
    sums.diag = AddInTurn(sums.diag, _mm256_mul_ps(slope, slope));
    sums.x = AddInTurn(sums.x, _mm256_mul_ps(c, dx));
    sums.y = AddInTurn(sums.y, _mm256_mul_ps(c, dy));
    _mm256_storeu_ps(coef, c);
    _mm256_storeu_ps(weight, w);
}

// Eight of a drop's neighbours in the correction (as CorrectionFour), each neighbour's point and
// multiplier read from `packed` in one load.
DROP_WIDE_FN inline void CorrectionEight(const float* packed, const int* nb, const float* coef, __m256 lI,
                                         __m256 vx, __m256 vy, __m128& sumX, __m128& sumY) {
    // Neighbours q and q + 4 side by side, then x, y and the multiplier out of every four.
    const __m256 r0 = Join(_mm_load_ps(packed + 4 * nb[0]), _mm_load_ps(packed + 4 * nb[4]));
    const __m256 r1 = Join(_mm_load_ps(packed + 4 * nb[1]), _mm_load_ps(packed + 4 * nb[5]));
    const __m256 r2 = Join(_mm_load_ps(packed + 4 * nb[2]), _mm_load_ps(packed + 4 * nb[6]));
    const __m256 r3 = Join(_mm_load_ps(packed + 4 * nb[3]), _mm_load_ps(packed + 4 * nb[7]));
    const __m256 t0 = _mm256_unpacklo_ps(r0, r1), t1 = _mm256_unpackhi_ps(r0, r1);
    const __m256 t2 = _mm256_unpacklo_ps(r2, r3), t3 = _mm256_unpackhi_ps(r2, r3);
    const __m256 px = _mm256_shuffle_ps(t0, t2, _MM_SHUFFLE(1, 0, 1, 0));
    const __m256 py = _mm256_shuffle_ps(t0, t2, _MM_SHUFFLE(3, 2, 3, 2));
    const __m256 lj = _mm256_shuffle_ps(t1, t3, _MM_SHUFFLE(1, 0, 1, 0));
    const __m256 f = _mm256_mul_ps(_mm256_add_ps(lI, lj), _mm256_loadu_ps(coef));
    sumX = AddInTurn(sumX, _mm256_mul_ps(f, _mm256_sub_ps(px, vx)));
    sumY = AddInTurn(sumY, _mm256_mul_ps(f, _mm256_sub_ps(py, vy)));
}

// Eight of a drop's neighbours in the viscosity (as ViscosityFour).
DROP_WIDE_FN inline void ViscosityEight(const b2Vec2* speeds, const int* nb, const float* weight, __m256 ux,
                                        __m256 uy, __m128& sumX, __m128& sumY, __m128& sumW) {
    __m256 qx, qy;
    Gather8(speeds, nb, qx, qy);
    const __m256 w = _mm256_loadu_ps(weight);
    sumX = AddInTurn(sumX, _mm256_mul_ps(w, _mm256_sub_ps(qx, ux)));
    sumY = AddInTurn(sumY, _mm256_mul_ps(w, _mm256_sub_ps(qy, uy)));
    sumW = AddInTurn(sumW, w);
}

// A drop's neighbours k..count-1 in the density phase: eight at a time, then the last four; its sums
// then stored in `sums` in one store.
DROP_WIDE_FN inline void DensityRest(const b2Vec2* sx, const int* nb, int k, int count, __m256 vx, __m256 vy,
                                     __m256 limit, __m256 inv, DensitySums4& sums4, float* coef,
                                     float* weight, float* sums) {
    for (; k + 8 <= count; k += 8)
        DensityEight(sx, nb + k, vx, vy, limit, inv, sums4, coef + k, weight + k);
    if (k < count)
        DensityFour(sx, nb + k, _mm256_castps256_ps128(vx), _mm256_castps256_ps128(vy),
                    _mm256_castps256_ps128(limit), _mm256_castps256_ps128(inv), sums4, coef + k, weight + k);
    _mm_store_ps(sums, HorizontalSums(sums4.rho, sums4.diag, sums4.x, sums4.y));
}

// The density phase's sums over the drops first..last-1, each drop's left in `sums` (four floats a
// drop) in one store.
DROP_WIDE_FN void DensityWide(const b2Vec2* sx, const int* kernelStart, const int* kernelCount,
                              const int* neighbours, float* coefs, float* weights, int first, int last,
                              float reach2, float invReach, float* sums) {
    const __m256 limit = _mm256_set1_ps(reach2), inv = _mm256_set1_ps(invReach);
    for (int i = first; i < last; ++i) {
        const int off = kernelStart[i];
        DensitySums4 sums4;
        DensityRest(sx, neighbours + off, 0, kernelCount[i], _mm256_set1_ps(sx[i].x), _mm256_set1_ps(sx[i].y),
                    limit, inv, sums4, coefs + off, weights + off, sums + 4 * i);
    }
}

// The correction of the drops first..last-1: each drop that moves (a mass) is moved by `step` times
// its sum, into `out`.
DROP_WIDE_FN void CorrectionWide(const b2Vec2* sx, const float* lambda, const float* packed,
                                 const float* invMass, const int* kernelStart, const int* kernelCount,
                                 const int* neighbours, const float* coefs, int first, int last, float step,
                                 b2Vec2* out) {
    for (int i = first; i < last; ++i) {
        const int off = kernelStart[i], count = kernelCount[i];
        const b2Vec2 xi = sx[i];
        const __m256 lI = _mm256_set1_ps(lambda[i]), vx = _mm256_set1_ps(xi.x), vy = _mm256_set1_ps(xi.y);
        __m128 sumX = _mm_setzero_ps(), sumY = _mm_setzero_ps();
        int k = 0;
        for (; k + 8 <= count; k += 8)
            CorrectionEight(packed, neighbours + off + k, coefs + off + k, lI, vx, vy, sumX, sumY);
        if (k < count)
            CorrectionFour(sx, lambda, neighbours + off + k, coefs + off + k, _mm256_castps256_ps128(lI),
                           _mm256_castps256_ps128(vx), _mm256_castps256_ps128(vy), sumX, sumY);
        Corrected(out + i, xi, invMass[i] > 0.0f, step, sumX, sumY);
    }
}

// The viscosity's sums over the drops first..last-1 (the speeds' differences weighted, and the weights),
// each drop's left in `sums`.
DROP_WIDE_FN void ViscosityWide(const b2Vec2* sv, const int* kernelStart, const int* kernelCount,
                                const int* neighbours, const float* weights, int first, int last,
                                float* sums) {
    for (int i = first; i < last; ++i) {
        const int off = kernelStart[i], count = kernelCount[i];
        const b2Vec2 vi = sv[i];
        const __m256 ux = _mm256_set1_ps(vi.x), uy = _mm256_set1_ps(vi.y);
        __m128 sumX = _mm_setzero_ps(), sumY = _mm_setzero_ps(), sumW = _mm_setzero_ps();
        int k = 0;
        for (; k + 8 <= count; k += 8)
            ViscosityEight(sv, neighbours + off + k, weights + off + k, ux, uy, sumX, sumY, sumW);
        if (k < count)
            ViscosityFour(sv, neighbours + off + k, weights + off + k, _mm256_castps256_ps128(ux),
                          _mm256_castps256_ps128(uy), sumX, sumY, sumW);
        _mm_store_ps(sums + 4 * i, HorizontalSums(sumX, sumY, sumW, _mm_setzero_ps()));
    }
}

// --- the density sixteen neighbours at a time, where the processor has sixteen-wide registers

// GCC 12's sixteen-wide intrinsics start some results from an undefined register, which its
// -Wmaybe-uninitialized takes for a read of an unset value (later versions know better).
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmaybe-uninitialized"
#endif

bool Wide16() {
    static const bool wide = __builtin_cpu_supports("avx512f") && __builtin_cpu_supports("avx512dq");
    return wide;
}

DROP_WIDE16_FN inline __m512 Join(__m256 lo, __m256 hi) {
    return _mm512_insertf32x8(_mm512_zextps256_ps512(lo), hi, 1);
}

// Sixteen neighbours' points, x and y each in one register in the neighbours' order (as Gather8, four
// quarters of four).
DROP_WIDE16_FN inline void Gather16(const b2Vec2* at, const int* nb, __m512& xs, __m512& ys) {
    const __m512 ab = Join(Join(Two(at, nb[0], nb[1]), Two(at, nb[4], nb[5])),
                           Join(Two(at, nb[8], nb[9]), Two(at, nb[12], nb[13])));
    const __m512 cd = Join(Join(Two(at, nb[2], nb[3]), Two(at, nb[6], nb[7])),
                           Join(Two(at, nb[10], nb[11]), Two(at, nb[14], nb[15])));
    xs = _mm512_shuffle_ps(ab, cd, _MM_SHUFFLE(2, 0, 2, 0));
    ys = _mm512_shuffle_ps(ab, cd, _MM_SHUFFLE(3, 1, 3, 1));
}

// Sixteen terms added to a four-wide sum as the four-wide loops add them, four after four.
DROP_WIDE16_FN inline __m128 AddInTurn(__m128 sum, __m512 terms) {
    sum = _mm_add_ps(sum, _mm512_castps512_ps128(terms));
    sum = _mm_add_ps(sum, _mm512_extractf32x4_ps(terms, 1));
    sum = _mm_add_ps(sum, _mm512_extractf32x4_ps(terms, 2));
    return _mm_add_ps(sum, _mm512_extractf32x4_ps(terms, 3));
}

DROP_WIDE16_FN inline void DensitySixteen(const b2Vec2* at, const int* nb, __m512 vx, __m512 vy, __m512 limit,
                                          __m512 inv, DensitySums4& sums, float* coef, float* weight) {
    const __m512 one = _mm512_set1_ps(1.0f), three = _mm512_set1_ps(3.0f), tiny = _mm512_set1_ps(1e-12f);
    __m512 px, py;
    Gather16(at, nb, px, py);
    const __m512 dx = _mm512_sub_ps(px, vx), dy = _mm512_sub_ps(py, vy);
    const __m512 d2 = _mm512_add_ps(_mm512_mul_ps(dx, dx), _mm512_mul_ps(dy, dy));
    const __mmask16 in = _mm512_cmp_ps_mask(d2, limit, _CMP_LT_OQ) & _mm512_cmp_ps_mask(d2, tiny, _CMP_GE_OQ);
    const __m512 r = _mm512_sqrt_ps(d2);
    const __m512 a = _mm512_maskz_sub_ps(in, one, _mm512_mul_ps(r, inv)); // 0 where out of reach
    const __m512 a2 = _mm512_mul_ps(a, a);
    const __m512 w = _mm512_mul_ps(a2, a);
    const __m512 slope = _mm512_mul_ps(_mm512_mul_ps(three, a2), inv);
    const __m512 c = _mm512_maskz_div_ps(in, slope, _mm512_max_ps(r, tiny));
    sums.rho = AddInTurn(sums.rho, w);
    sums.diag = AddInTurn(sums.diag, _mm512_mul_ps(slope, slope));
    sums.x = AddInTurn(sums.x, _mm512_mul_ps(c, dx));
    sums.y = AddInTurn(sums.y, _mm512_mul_ps(c, dy));
    _mm512_storeu_ps(coef, c);
    _mm512_storeu_ps(weight, w);
}

// The density phase sixteen neighbours at a time, then eight, then four.
DROP_WIDE16_FN void DensityWide16(const b2Vec2* sx, const int* kernelStart, const int* kernelCount,
                                  const int* neighbours, float* coefs, float* weights, int first, int last,
                                  float reach2, float invReach, float* sums) {
    const __m512 limit = _mm512_set1_ps(reach2), inv = _mm512_set1_ps(invReach);
    for (int i = first; i < last; ++i) {
        const int off = kernelStart[i], count = kernelCount[i];
        const __m512 vx = _mm512_set1_ps(sx[i].x), vy = _mm512_set1_ps(sx[i].y);
        DensitySums4 sums4;
        int k = 0;
        for (; k + 16 <= count; k += 16)
            DensitySixteen(sx, neighbours + off + k, vx, vy, limit, inv, sums4, coefs + off + k,
                           weights + off + k);
        DensityRest(sx, neighbours + off, k, count, _mm512_castps512_ps256(vx), _mm512_castps512_ps256(vy),
                    _mm512_castps512_ps256(limit), _mm512_castps512_ps256(inv), sums4, coefs + off,
                    weights + off, sums + 4 * i);
    }
}

#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic pop
#endif
#endif
} // namespace

void DropSolver::PrepareKernel() {
    const std::size_t n = sx_.size();
    float sum = 0.0f;
    for (std::size_t i = 0; i < n; ++i)
        sum += sr_[i];
    const float diameter = 2.0f * sum / static_cast<float>(std::max<std::size_t>(1, n));
    kernelReach_ = kernelScale * diameter;
    // The rest density: drops packed hexagonally at the rest spacing, the drop itself counted.
    const float spacing = restSpacing * diameter;
    const int span = static_cast<int>(std::ceil(kernelReach_ / spacing)) + 1;
    restDensity_ = 0.0f;
    for (int a = -2 * span; a <= 2 * span; ++a)
        for (int b = -span; b <= span; ++b) {
            const float px = spacing * (static_cast<float>(a) + 0.5f * static_cast<float>(b));
            const float py = spacing * 0.8660254f * static_cast<float>(b);
            const float r = std::sqrt(px * px + py * py);
            if (r < kernelReach_) restDensity_ += Kernel(r / kernelReach_);
        }
    // A neighbour lies at most this many grid rows from a drop's row, so this many stripes away.
    const int rows = static_cast<int>(std::ceil(ListReach() / cell_));
    kernelStripes_ = (rows + stripeRows_ - 1) / stripeRows_;
    kernelStart_.resize(n);
    kernelCount_.resize(n);
    lambda_.resize(n);
    densitySums_.resize(n);
    pointLambda_.resize(n);
    speedChange_.resize(n);
    density_.assign(n, 0.0f); // no drag in the sweeps before the first density phase
    sxOther_.resize(n);
    sameLayer_ = n > 0 && (smask_[0] & (1 << (slayer_[0] & 31))) != 0;
    for (std::size_t i = 1; i < n && sameLayer_; ++i)
        sameLayer_ = slayer_[i] == slayer_[0] && smask_[i] == smask_[0];
}

void DropSolver::FindStripeNeighbours(int s) {
    StripeScratch& st = stripe_[static_cast<std::size_t>(s)];
    std::vector<int>& out = st.kernelNeighbours;
    const int first = stripeFirst_[static_cast<std::size_t>(s)];
    const int last = stripeFirst_[static_cast<std::size_t>(s) + 1];
    const int total = static_cast<int>(sx_.size());
    // The list reaches a skin further than the kernel, so that it holds for a few steps.
    const float listReach = ListReach();
    const float reach2 = listReach * listReach;
    const int cells = static_cast<int>(std::ceil(listReach / cell_));
    const float inv = 1.0f / cell_;
    // A drop lies in its grid cell up to rounding: this much more is searched around it, so that no
    // neighbour is missed (the distance test below takes exactly those within the reach).
    // (The rounding grows with the coordinates' size: far from the origin, some more.)
    const float size = std::max({std::fabs(origin_.x), std::fabs(origin_.y),
                                 std::fabs(origin_.x + static_cast<float>(nx_) * cell_),
                                 std::fabs(origin_.y + static_cast<float>(ny_) * cell_)});
    const float margin = 1e-3f * cell_ + 1e-5f * size;
    const float* xs = reinterpret_cast<const float*>(sx_.data());
    const int* cellStart = cellStart_.data();
    // Where every drop is of one layer that collides with itself (the usual liquid), no pair needs the
    // layer test.
    const bool oneLayer = sameLayer_;
    int used = 0;
    int* dst = out.data();
    for (int i = first; i < last; ++i) {
        const auto si = static_cast<std::size_t>(i);
        kernelStart_[si] = used;
        const b2Vec2 p = sx_[si];
        const int cx = scol_[si], cy = srow_[si]; // its grid cell, from these very positions
        const int mask = smask_[si];
        // The neighbours come out in slot order: row after row, and along a row cell after cell.
        auto keep = [&](int j, unsigned bits) {
            if (!oneLayer)
                for (unsigned b = bits; b; b &= b - 1) {
                    const int k = __builtin_ctz(b);
                    if ((mask & (1 << (slayer_[static_cast<std::size_t>(j + k)] & 31))) == 0)
                        bits &= ~(1u << k);
                }
#if defined(__SSE2__)
            // The kept ones in one store: their places among the four, packed to the front.
            _mm_storeu_si128(reinterpret_cast<__m128i*>(dst + used),
                             _mm_add_epi32(_mm_load_si128(reinterpret_cast<const __m128i*>(kKept[bits])),
                                           _mm_set1_epi32(j)));
            used += kKeptCount[bits];
#else
            dst[used] = j;
            used += static_cast<int>(bits & 1u);
            dst[used] = j + 1;
            used += static_cast<int>((bits >> 1) & 1u);
            dst[used] = j + 2;
            used += static_cast<int>((bits >> 2) & 1u);
            dst[used] = j + 3;
            used += static_cast<int>((bits >> 3) & 1u);
#endif
        };
        const int by0 = std::max(0, cy - cells), by1 = std::min(ny_ - 1, cy + cells);
#if defined(__SSE2__)
        // How far the kernel's circle reaches along each row, all rows at once (the roots would
        // otherwise hold up the search row after row).
        alignas(16) float rowWidth[8];
        unsigned rowMissed = 0; // rows it does not reach
        if (by1 - by0 < 8)
            for (int g = 0; g <= (by1 - by0) / 4; ++g) {
                const __m128i byi = _mm_add_epi32(_mm_set1_epi32(by0 + 4 * g), _mm_setr_epi32(0, 1, 2, 3));
                const __m128 above = _mm_castsi128_ps(_mm_and_si128(
                    _mm_cmpgt_epi32(byi, _mm_set1_epi32(cy)), _mm_cmplt_epi32(byi, _mm_set1_epi32(ny_ - 1))));
                const __m128 under = _mm_castsi128_ps(_mm_and_si128(
                    _mm_cmplt_epi32(byi, _mm_set1_epi32(cy)), _mm_cmpgt_epi32(byi, _mm_setzero_si128())));
                const __m128 oy = _mm_set1_ps(origin_.y), py = _mm_set1_ps(p.y), cell = _mm_set1_ps(cell_),
                             gap = _mm_set1_ps(margin);
                const __m128 up =
                    _mm_sub_ps(_mm_sub_ps(_mm_add_ps(oy, _mm_mul_ps(_mm_cvtepi32_ps(byi), cell)), py), gap);
                const __m128 down = _mm_sub_ps(
                    _mm_sub_ps(
                        py, _mm_add_ps(oy, _mm_mul_ps(_mm_cvtepi32_ps(_mm_add_epi32(byi, _mm_set1_epi32(1))),
                                                      cell))),
                    gap);
                __m128 dy = _mm_or_ps(_mm_and_ps(above, up), _mm_and_ps(under, down));
                dy = _mm_max_ps(dy, _mm_setzero_ps());
                const __m128 dy2 = _mm_mul_ps(dy, dy);
                rowMissed |= static_cast<unsigned>(_mm_movemask_ps(_mm_cmpge_ps(dy2, _mm_set1_ps(reach2))))
                             << (4 * g);
                const __m128 inside = _mm_cmpgt_ps(dy, _mm_setzero_ps());
                const __m128 w =
                    _mm_or_ps(_mm_and_ps(inside, _mm_sqrt_ps(_mm_sub_ps(_mm_set1_ps(reach2), dy2))),
                              _mm_andnot_ps(inside, _mm_set1_ps(listReach)));
                _mm_store_ps(rowWidth + 4 * g, _mm_add_ps(w, gap));
            }
#endif
        for (int by = by0; by <= by1; ++by) {
            // Only the cells of the row the kernel's circle can reach (the row's edge ones hold what
            // lies beyond the grid's edge).
            float w;
#if defined(__SSE2__)
            if (by1 - by0 < 8) {
                if ((rowMissed >> (by - by0)) & 1u) continue;
                w = rowWidth[by - by0];
            } else
#endif
            {
                float dy = 0.0f;
                if (by > cy && by < ny_ - 1)
                    dy = origin_.y + static_cast<float>(by) * cell_ - p.y - margin;
                else if (by < cy && by > 0)
                    dy = p.y - (origin_.y + static_cast<float>(by + 1) * cell_) - margin;
                dy = std::max(dy, 0.0f);
                if (dy * dy >= reach2) continue;
                w = (dy > 0.0f ? std::sqrt(reach2 - dy * dy) : listReach) + margin;
            }
            int c0 = cx - cells, c1 = cx + cells;
            const float left = (p.x - w - origin_.x) * inv, right = (p.x + w - origin_.x) * inv;
            if (left > static_cast<float>(c0)) c0 = static_cast<int>(left);
            if (right < static_cast<float>(c1)) c1 = static_cast<int>(right);
            c0 = std::max(c0, 0);
            c1 = std::min(c1, nx_ - 1);
            if (c0 > c1) continue;
            // The cells of a row hold their drops one after another.
            const int row = by * nx_;
            int j = cellStart[row + c0];
            const int end = cellStart[row + c1 + 1];
            if (used + (end - j) + 8 > static_cast<int>(out.size())) {
                out.resize(std::max(2 * out.size(), static_cast<std::size_t>(used + (end - j) + 1024)));
                dst = out.data();
            }
#if defined(__SSE2__)
            const __m128 px = _mm_set1_ps(p.x), py = _mm_set1_ps(p.y), limit = _mm_set1_ps(reach2);
            auto group = [&](int at) {
                const __m128 ab = _mm_loadu_ps(xs + 2 * at), cd = _mm_loadu_ps(xs + 2 * at + 4);
                const __m128 dx = _mm_sub_ps(_mm_shuffle_ps(ab, cd, _MM_SHUFFLE(2, 0, 2, 0)), px);
                const __m128 dy4 = _mm_sub_ps(_mm_shuffle_ps(ab, cd, _MM_SHUFFLE(3, 1, 3, 1)), py);
                const __m128 d2 = _mm_add_ps(_mm_mul_ps(dx, dx), _mm_mul_ps(dy4, dy4));
                unsigned bits = static_cast<unsigned>(_mm_movemask_ps(_mm_cmplt_ps(d2, limit)));
                if (static_cast<unsigned>(i - at) < 4u) bits &= ~(1u << (i - at));
                return bits;
            };
            for (; j + 4 <= end; j += 4)
                keep(j, group(j));
            // The last few of the row: four at once while the drops' array goes on that far.
            if (j < end && j + 4 <= total) {
                keep(j, group(j) & ((1u << (end - j)) - 1u));
                j = end;
            }
#endif
            for (; j < end; ++j) {
                const float dx = xs[2 * j] - p.x, dyj = xs[2 * j + 1] - p.y;
                if (dx * dx + dyj * dyj < reach2 && j != i) keep(j, 1u);
            }
        }
#if defined(__SSE2__)
        // Filled up to a multiple of four with the drop itself, which weighs nothing (at no distance
        // it is left out): the phases take the neighbours four at a time, with no ragged end.
        if (used + 4 > static_cast<int>(out.size())) {
            out.resize(2 * out.size() + 1024);
            dst = out.data();
        }
        while ((used - kernelStart_[si]) % 4 != 0)
            dst[used++] = i;
#endif
        kernelCount_[si] = used - kernelStart_[si];
    }
    st.kernelUsed = used;
    // The lists keep their length from step to step (only what a drop's start and count say is read),
    // and so do the weights, written by each density phase before anything reads them.
    st.kernelCoef.resize(out.size());
    st.kernelWeight.resize(out.size());
}

void DropSolver::KernelPhase(int phase, int stripe, int buffer) {
    StripeScratch& st = stripe_[static_cast<std::size_t>(stripe)];
    const int first = stripeFirst_[static_cast<std::size_t>(stripe)];
    const int last = stripeFirst_[static_cast<std::size_t>(stripe) + 1];
    const float invReach = 1.0f / kernelReach_, reach2 = kernelReach_ * kernelReach_;
    const float rho0 = restDensity_, invRho0 = 1.0f / restDensity_;
    // Softens the multiplier where a drop has few neighbours.
    const float soften = 1e-2f * invReach * invReach;
    const b2Vec2* sx = buffer ? sxOther_.data() : sx_.data();
    b2Vec2* out = buffer ? sx_.data() : sxOther_.data();
    b2Vec2* sv = sv_.data();
    const float step = densityRelax * invRho0; // of a correction
#if DROP_WIDE
    const bool wide =
        (phase == kDensity || phase == kCorrection || phase == kViscosity) && eightWide && Wide();
    if (wide && phase == kDensity)
        (sixteenWide && Wide16() ? DensityWide16 : DensityWide)(
            sx, kernelStart_.data(), kernelCount_.data(), st.kernelNeighbours.data(), st.kernelCoef.data(),
            st.kernelWeight.data(), first, last, reach2, invReach, densitySums_.data()->v);
    if (wide && phase == kCorrection) {
        CorrectionWide(sx, lambda_.data(), pointLambda_.data()->v, sw_.data(), kernelStart_.data(),
                       kernelCount_.data(), st.kernelNeighbours.data(), st.kernelCoef.data(), first, last,
                       step, out);
        return;
    }
    if (wide && phase == kViscosity)
        ViscosityWide(sv, kernelStart_.data(), kernelCount_.data(), st.kernelNeighbours.data(),
                      st.kernelWeight.data(), first, last, densitySums_.data()->v);
#else
    const bool wide = false;
#endif
    for (int i = wide ? last : first; i < last; ++i) {
        const auto si = static_cast<std::size_t>(i);
        const int off = kernelStart_[si];
        const int count = kernelCount_[si];
        const int* nb = st.kernelNeighbours.data() + off;
        float* coef = st.kernelCoef.data() + off;
        float* weight = st.kernelWeight.data() + off;
        const b2Vec2 xi = sx[si];
        switch (phase) {
        case kDensity: {
            // The sums the density and its multiplier come from (worked out after the stripe's last
            // drop, four drops at a time: off the path from one drop's neighbours to the next's). Each
            // neighbour's weight and gradient factor is kept for the correction and the viscosity.
            float rho = 0.0f, diag = 0.0f;
            b2Vec2 grad(0.0f, 0.0f);
            int k = 0;
#if defined(__SSE2__)
            {
                const __m128 vx = _mm_set1_ps(xi.x), vy = _mm_set1_ps(xi.y);
                const __m128 limit = _mm_set1_ps(reach2), inv = _mm_set1_ps(invReach);
                DensitySums4 sums4;
                for (; k + 4 <= count; k += 4)
                    DensityFour(sx, nb + k, vx, vy, limit, inv, sums4, coef + k, weight + k);
                _mm_store_ps(densitySums_[si].v, HorizontalSums(sums4.rho, sums4.diag, sums4.x, sums4.y));
                break;
            }
#endif
            for (; k < count; ++k) {
                const b2Vec2 d = sx[nb[k]] - xi;
                const float d2 = b2Dot(d, d);
                coef[k] = weight[k] = 0.0f;
                if (d2 >= reach2 || d2 < 1e-12f) continue;
                const float r = std::sqrt(d2);
                const float a = 1.0f - r * invReach;
                const float slope = 3.0f * a * a * invReach;
                weight[k] = a * a * a;
                coef[k] = slope / r;
                rho += weight[k];
                grad += coef[k] * d;
                diag += slope * slope;
            }
            densitySums_[si] = {{rho, diag, grad.x, grad.y}};
            break;
        }
        case kCorrection: {
            const float li = lambda_[si];
            b2Vec2 dx(0.0f, 0.0f);
            int k = 0;
#if defined(__SSE2__)
            {
                const float* lambda = lambda_.data();
                const __m128 lI = _mm_set1_ps(li), vx = _mm_set1_ps(xi.x), vy = _mm_set1_ps(xi.y);
                __m128 sumX = _mm_setzero_ps(), sumY = _mm_setzero_ps();
                for (; k + 4 <= count; k += 4)
                    CorrectionFour(sx, lambda, nb + k, coef + k, lI, vx, vy, sumX, sumY);
                Corrected(out + si, xi, sw_[si] > 0.0f, step, sumX, sumY);
                break;
            }
#endif
            for (; k < count; ++k) {
                const int j = nb[k];
                dx += ((li + lambda_[static_cast<std::size_t>(j)]) * coef[k]) * (sx[j] - xi);
            }
            out[si] = sw_[si] > 0.0f ? xi + step * dx : xi;
            break;
        }
        case kCopyBack:
            out[si] = xi;
            break;
        case kViscosity: {
            float total = 0.0f;
            b2Vec2 dv(0.0f, 0.0f);
            const b2Vec2 vi = sv[si];
            int k = 0;
#if defined(__SSE2__)
            {
                const __m128 ux = _mm_set1_ps(vi.x), uy = _mm_set1_ps(vi.y);
                __m128 sumX = _mm_setzero_ps(), sumY = _mm_setzero_ps(), sumW = _mm_setzero_ps();
                for (; k + 4 <= count; k += 4)
                    ViscosityFour(sv, nb + k, weight + k, ux, uy, sumX, sumY, sumW);
                _mm_store_ps(densitySums_[si].v, HorizontalSums(sumX, sumY, sumW, _mm_setzero_ps()));
                break;
            }
#endif
            for (; k < count; ++k) {
                dv += weight[k] * (sv[nb[k]] - vi);
                total += weight[k];
            }
            densitySums_[si] = {{dv.x, dv.y, total, 0.0f}};
            break;
        }
        case kApplyViscosity:
            if (sw_[si] > 0.0f) sv[si] += speedChange_[si];
            break;
        default:
            break;
        }
    }
    // Each drop's sums are worked out here, off the path from one drop's neighbours to the next's.
    if (phase == kViscosity) {
        for (int i = first; i < last; ++i) {
            const auto si = static_cast<std::size_t>(i);
            const Floats4& d = densitySums_[si];
            speedChange_[si] = (viscosity / (1.0f + d.v[2])) * b2Vec2(d.v[0], d.v[1]);
        }
        return;
    }
    if (phase != kDensity) return;
    // The density (the drop itself counted) and the multiplier that moves it to the rest density
    // (only ever down: the liquid does not pull itself together).
    int i = first;
#if defined(__SSE2__)
    const __m128 one = _mm_set1_ps(1.0f), zero = _mm_setzero_ps();
    const __m128 toRest = _mm_set1_ps(invRho0), rest = _mm_set1_ps(rho0), soft = _mm_set1_ps(soften);
    const __m128 sign = _mm_set1_ps(-0.0f);
    for (; i + 4 <= last; i += 4) {
        __m128 rho = _mm_load_ps(densitySums_[static_cast<std::size_t>(i)].v);
        __m128 diag = _mm_load_ps(densitySums_[static_cast<std::size_t>(i) + 1].v);
        __m128 gx = _mm_load_ps(densitySums_[static_cast<std::size_t>(i) + 2].v);
        __m128 gy = _mm_load_ps(densitySums_[static_cast<std::size_t>(i) + 3].v);
        _MM_TRANSPOSE4_PS(rho, diag, gx, gy);
        rho = _mm_add_ps(one, rho);
        _mm_storeu_ps(density_.data() + i, rho);
        const __m128 over = _mm_max_ps(_mm_sub_ps(_mm_mul_ps(rho, toRest), one), zero);
        const __m128 below =
            _mm_add_ps(_mm_add_ps(diag, _mm_add_ps(_mm_mul_ps(gx, gx), _mm_mul_ps(gy, gy))), soft);
        const __m128 push = _mm_mul_ps(_mm_mul_ps(_mm_xor_ps(over, sign), rest), rest);
        _mm_storeu_ps(lambda_.data() + i, _mm_div_ps(push, below));
    }
#endif
    for (; i < last; ++i) {
        const Floats4& d = densitySums_[static_cast<std::size_t>(i)];
        const float rho = 1.0f + d.v[0];
        density_[static_cast<std::size_t>(i)] = rho;
        const float over = std::max(0.0f, rho * invRho0 - 1.0f);
        lambda_[static_cast<std::size_t>(i)] =
            -over * rho0 * rho0 / (d.v[1] + (d.v[2] * d.v[2] + d.v[3] * d.v[3]) + soften);
    }
    // The eight-wide correction reads each neighbour's point and multiplier: side by side, they come in
    // one load.
    if (wide)
        for (int j = first; j < last; ++j)
            pointLambda_[static_cast<std::size_t>(j)] = {
                {sx[j].x, sx[j].y, lambda_[static_cast<std::size_t>(j)], 0.0f}};
}

void DropSolver::KeepResting(int s) {
    // A drop that moved less than the rest step stays where the step found it, still; one that was
    // still already stays so up to restHold times that.
    const float limit = restStep_ * restStep_;
    const float hold = std::max(restHold, 1.0f);
    const float held = limit * hold * hold;
    const int last = stripeFirst_[static_cast<std::size_t>(s) + 1];
    for (int k = stripeFirst_[static_cast<std::size_t>(s)]; k < last; ++k) {
        const auto sk = static_cast<std::size_t>(k);
        const auto in = static_cast<std::size_t>(order_[sk]);
        const b2Vec2 from = x[in];
        const bool still = v[in].x == 0.0f && v[in].y == 0.0f;
        if ((sx_[sk] - from).LengthSquared() < (still ? held : limit)) {
            sx_[sk] = from;
            sv_[sk] = b2Vec2_zero;
        }
    }
}

} // namespace engine::physics2d
