#include "engine/render/LinearStretch.h"

#include <emmintrin.h>

#include <algorithm>
#include <cstring>

namespace engine {

namespace {

constexpr int kOne = 128; // weights have 7 bits

// Where output pixel i of n samples a source of `src` pixels: the left source pixel and the right
// one's weight. SDL's positions: a 16.16 step of src / n, the first centre rounded as pixman does.
void Samples(int src, int n, std::vector<int>& index, std::vector<int>& frac) {
    index.resize(static_cast<std::size_t>(n));
    frac.resize(static_cast<std::size_t>(n));
    const int step = static_cast<int>((static_cast<int64_t>(src) << 16) / n);
    int fp = static_cast<int>((static_cast<int64_t>(step) * 0x8000 + 0x8000) >> 16) - 0x8000;
    for (int i = 0; i < n; ++i, fp += step) {
        int at = 0, f = 0;
        if (fp >= 0) {
            at = fp >> 16;
            f = (fp >> 9) & (kOne - 1);
            // Past the second-last pixel SDL mixes it with the last at full weight: the last pixel.
            if (at > src - 2) at = src - 1, f = 0;
        }
        index[static_cast<std::size_t>(i)] = at;
        frac[static_cast<std::size_t>(i)] = f;
    }
}

// The two source rows mixed, kept unrounded: (128 - f) * p + f * q per byte, 16 bits each (at most
// 128 x 255). 4 pixels.
inline void MixRows4(const uint32_t* a, const uint32_t* b, __m128i wa, __m128i wb, uint16_t* out) {
    const __m128i zero = _mm_setzero_si128();
    const __m128i p = _mm_loadu_si128(reinterpret_cast<const __m128i*>(a));
    const __m128i q = _mm_loadu_si128(reinterpret_cast<const __m128i*>(b));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(out),
                     _mm_add_epi16(_mm_mullo_epi16(_mm_unpacklo_epi8(p, zero), wa),
                                   _mm_mullo_epi16(_mm_unpacklo_epi8(q, zero), wb)));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(out + 8),
                     _mm_add_epi16(_mm_mullo_epi16(_mm_unpackhi_epi8(p, zero), wa),
                                   _mm_mullo_epi16(_mm_unpackhi_epi8(q, zero), wb)));
}

// Across: ((128 - f) * left + f * right) >> 14 per byte of the mixed rows; SDL rounds only here.
inline uint32_t MixAcross(const uint16_t* left, int f) {
    uint32_t out = 0;
    for (int i = 0; i < 4; ++i)
        out |= ((static_cast<uint32_t>(kOne - f) * left[i] + static_cast<uint32_t>(f) * left[i + 4]) >> 14)
               << (8 * i);
    return out;
}

} // namespace

bool LinearStretch::Setup(int w, int h, int dw, int dh) {
    if (w < 2 || h < 2 || dw <= 0 || dh <= 0) return false;
    if (w == w_ && h == h_ && dw == dw_ && dh == dh_) return true;
    w_ = w, h_ = h, dw_ = dw, dh_ = dh;
    std::vector<int> index, frac;
    Samples(h, dh, index, frac);
    rows_.resize(static_cast<std::size_t>(dh));
    for (int y = 0; y < dh; ++y) {
        const int r = index[static_cast<std::size_t>(y)], f = frac[static_cast<std::size_t>(y)];
        rows_[static_cast<std::size_t>(y)] = {r, f > 0 ? r + 1 : r, f};
    }
    Samples(w, dw, col_, frac_);
    firstAtLeast_.assign(static_cast<std::size_t>(w) + 1, dw);
    for (int x = dw - 1; x >= 0; --x)
        for (int c = col_[static_cast<std::size_t>(x)];
             c >= 0 && firstAtLeast_[static_cast<std::size_t>(c)] > x; --c)
            firstAtLeast_[static_cast<std::size_t>(c)] = x;
    doubled_ = dw == 2 * w;
    mixed_.assign((static_cast<std::size_t>(w) + 4) * 4, 0);
    return true;
}

void LinearStretch::ColumnsReading(int c0, int c1, int& first, int& end) const {
    c0 = std::clamp(c0 - 1, 0, w_);
    c1 = std::clamp(c1 + 1, 0, w_);
    first = firstAtLeast_[static_cast<std::size_t>(c0)];
    end = std::max(first, firstAtLeast_[static_cast<std::size_t>(c1)]);
}

void LinearStretch::Row(const uint32_t* src, int pitch, int y, int x0, int x1, uint32_t* out) {
    x0 = std::max(0, x0);
    x1 = std::min(dw_, x1);
    if (x0 >= x1) return;
    const RowPick& pick = rows_[static_cast<std::size_t>(y)];
    const uint32_t* a = src + static_cast<std::ptrdiff_t>(pick.r0) * pitch;
    const uint32_t* b = src + static_cast<std::ptrdiff_t>(pick.r1) * pitch;
    // The source columns these outputs read, the two rows mixed.
    const int c0 = col_[static_cast<std::size_t>(x0)];
    const int c1 = std::min(w_ - 1, col_[static_cast<std::size_t>(x1 - 1)] + 1);
    uint16_t* t = mixed_.data();
    {
        const __m128i wa = _mm_set1_epi16(static_cast<short>(kOne - pick.frac));
        const __m128i wb = _mm_set1_epi16(static_cast<short>(pick.frac));
        int c = c0;
        for (; c + 4 <= c1 + 1; c += 4)
            MixRows4(a + c, b + c, wa, wb, t + 4 * c);
        for (; c <= c1; ++c)
            for (int i = 0; i < 4; ++i)
                t[4 * c + i] = static_cast<uint16_t>((kOne - pick.frac) * ((a[c] >> (8 * i)) & 255u) +
                                                     pick.frac * ((b[c] >> (8 * i)) & 255u));
    }

    int x = x0;
    if (doubled_) {
        // Output 2k + 1 mixes mixed pixels k and k + 1 at 96/128 and 32/128, output 2k + 2 at 32 and 96:
        // (3a + b) >> 9 = (a + (a + b) / 2) >> 8, which 16 bits hold. Eight outputs at a time.
        auto pair = [&](int k, __m128i& odd, __m128i& even) {
            const __m128i l = _mm_loadu_si128(reinterpret_cast<const __m128i*>(t + 4 * k));
            const __m128i r = _mm_loadu_si128(reinterpret_cast<const __m128i*>(t + 4 * k + 4));
            const __m128i half = _mm_srli_epi16(_mm_add_epi16(l, r), 1);
            odd = _mm_srli_epi16(_mm_add_epi16(l, half), 8);
            even = _mm_srli_epi16(_mm_add_epi16(r, half), 8);
        };
        for (; x < x1 && (x == 0 || (x & 1) == 0); ++x)
            out[x] = MixAcross(t + 4 * col_[static_cast<std::size_t>(x)], frac_[static_cast<std::size_t>(x)]);
        for (; x + 8 <= x1 && x + 8 <= dw_ - 1; x += 8) {
            const int k = (x - 1) / 2;
            __m128i o0, e0, o1, e1;
            pair(k, o0, e0);
            pair(k + 2, o1, e1);
            const __m128i odd = _mm_packus_epi16(o0, o1), even = _mm_packus_epi16(e0, e1);
            _mm_storeu_si128(reinterpret_cast<__m128i*>(out + x), _mm_unpacklo_epi32(odd, even));
            _mm_storeu_si128(reinterpret_cast<__m128i*>(out + x + 4), _mm_unpackhi_epi32(odd, even));
        }
    }
    for (; x < x1; ++x)
        out[x] = MixAcross(t + 4 * col_[static_cast<std::size_t>(x)], frac_[static_cast<std::size_t>(x)]);
}

} // namespace engine
