/*
 * Turns quads, fills and triangles into pixels, either by writing straight into the screen image
 * or a render texture's CPU copy with SSE2 blending, or by handing them to SDL. A public draw
 * passes through fixed stages: an active frame probe hashes it and stops it, a blit recorder
 * stores it or marks itself failed, direct drawing is tried, and SDL is the fallback. The direct
 * routines share DirectArea, which picks the image, clip and offset, and they return false when
 * the caller must draw through SDL instead. BeforeSdlDraw has to run ahead of such an SDL draw, so
 * that a render texture's two copies and the tile mask's bookkeeping stay in step. Probe,
 * recorder, mask and direct targets live in the global RenderDevice.
 */
#include "engine/render/DrawContext.h"

#include <emmintrin.h>

#include <algorithm>
#include <cmath>
#include <cstring>

#include "engine/render/LinearStretch.h"
#include "engine/render/RenderDevice.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Shader.h"

namespace engine {

// Composes the object's matrix with the two world-to-pixel rows wx and wy. Local z is 0, so column
// 2 of the matrix never matters. The result maps local (x, y) to pixel (a*x + c*y + tx, b*x + d*y
// + ty).
PixelAffine DrawContext::LocalToPixel(const Matrix4x4& m) const {
    // World of local (x, y, 0) = col0*x + col1*y + col3.
    Vector3 c0{m.m[0][0], m.m[0][1], m.m[0][2]};
    Vector3 c1{m.m[1][0], m.m[1][1], m.m[1][2]};
    Vector3 c3{m.m[3][0], m.m[3][1], m.m[3][2]};
    auto lin = [](const Vector4& w, Vector3 v) { return w.x * v.x + w.y * v.y + w.z * v.z; };
    PixelAffine p;
    p.a = lin(wx, c0);
    p.b = lin(wy, c0);
    p.c = lin(wx, c1);
    p.d = lin(wy, c1);
    // The constant terms wx.w and wy.w join the translation alone. The columns c0 and c1 are
    // directions, and adding the offset there would scale it with x and y.
    p.tx = lin(wx, c3) + wx.w;
    p.ty = lin(wy, c3) + wy.w;
    return p;
}

namespace draw {

// The mode arrives as a plain int, so a value that matches no enumerator is possible; it falls out
// of the switch and is drawn as ordinary alpha blending.
SDL_BlendMode ToSDLBlend(int mode) {
    switch (static_cast<BlendMode>(mode)) {
    case BlendMode::Alpha:
        return SDL_BLENDMODE_BLEND;
    case BlendMode::Additive:
        return SDL_BLENDMODE_ADD;
    case BlendMode::Multiply:
        return SDL_BLENDMODE_MOD;
    case BlendMode::Opaque:
        return SDL_BLENDMODE_NONE;
    }
    return SDL_BLENDMODE_BLEND;
}

// Multiplies every pixel by the tint into a new surface, which the caller must free; src is left
// unchanged. The loop reads src as 32-bit words with alpha on top, so a surface in another layout
// has to be converted first. Returns null for a null source or a failed allocation.
SDL_Surface* BakeTint(SDL_Surface* src, Color32 tint) {
    if (!src) return nullptr;
    SDL_Surface* out = SDL_CreateRGBSurfaceWithFormat(0, src->w, src->h, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!out) return nullptr;
    SDL_LockSurface(src);
    for (int y = 0; y < src->h; ++y) {
        const uint32_t* in =
            reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(src->pixels) + y * src->pitch);
        uint32_t* o = reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(out->pixels) + y * out->pitch);
        for (int x = 0; x < src->w; ++x) {
            uint32_t p = in[x];
            // Adding 127 before dividing by 255 rounds to nearest, so a tint of 255 changes
            // nothing: 200 * 255 + 127 = 51127, and 51127 / 255 gives 200 again. Colour is not
            // premultiplied by the alpha.
            uint32_t a = ((p >> 24) * tint.a + 127) / 255;
            uint32_t rr = (((p >> 16) & 255) * tint.r + 127) / 255;
            uint32_t g = (((p >> 8) & 255) * tint.g + 127) / 255;
            uint32_t b = ((p & 255) * tint.b + 127) / 255;
            o[x] = (a << 24) | (rr << 16) | (g << 8) | b;
        }
    }
    SDL_UnlockSurface(src);
    return out;
}

// Uploads the surface as a new texture owned by the caller, and leaves the surface itself to its
// owner. Null comes back when the renderer or surface is missing or SDL cannot create the texture.
SDL_Texture* MakeTexture(SDL_Renderer* r, SDL_Surface* s) {
    if (!r || !s) return nullptr;
    SDL_Texture* tex = SDL_CreateTextureFromSurface(r, s);
    if (tex) {
        SDL_SetTextureBlendMode(tex, SDL_BLENDMODE_BLEND);
        SDL_SetTextureScaleMode(tex, SDL_ScaleModeLinear);
    }
    return tex;
}

namespace {

// out = src x a + dst x (1 - a) per colour channel, out alpha = a + dst alpha x (1 - a); 4 pixels.
inline __m128i BlendOver4(__m128i s, __m128i d) {
    const __m128i zero = _mm_setzero_si128();
    const __m128i ff = _mm_set1_epi16(255);
    const __m128i alphaLanes = _mm_set_epi16(-1, 0, 0, 0, -1, 0, 0, 0);
    const __m128i half = _mm_set1_epi16(128);
    __m128i slo = _mm_unpacklo_epi8(s, zero), shi = _mm_unpackhi_epi8(s, zero);
    __m128i dlo = _mm_unpacklo_epi8(d, zero), dhi = _mm_unpackhi_epi8(d, zero);
    // Copies each pixel's alpha, its fourth 16-bit lane, into all four of its lanes, so one
    // multiply handles every channel of two pixels.
    __m128i alo = _mm_shufflehi_epi16(_mm_shufflelo_epi16(slo, 0xFF), 0xFF);
    __m128i ahi = _mm_shufflehi_epi16(_mm_shufflelo_epi16(shi, 0xFF), 0xFF);
    // The inverse must be taken before the alpha lanes of alo and ahi are overwritten with 255
    // below. Source alpha is then weighted by 255 while target alpha still gets 255 - a.
    __m128i ialo = _mm_sub_epi16(ff, alo), iahi = _mm_sub_epi16(ff, ahi);
    alo = _mm_or_si128(_mm_andnot_si128(alphaLanes, alo), _mm_and_si128(alphaLanes, ff));
    ahi = _mm_or_si128(_mm_andnot_si128(alphaLanes, ahi), _mm_and_si128(alphaLanes, ff));
    __m128i lo = _mm_add_epi16(_mm_add_epi16(_mm_mullo_epi16(slo, alo), _mm_mullo_epi16(dlo, ialo)), half);
    __m128i hi = _mm_add_epi16(_mm_add_epi16(_mm_mullo_epi16(shi, ahi), _mm_mullo_epi16(dhi, iahi)), half);
    // Divides by 255 with rounding, using shifts only. Source 200 at alpha 128 over 100 gives
    // 25600 + 12700 + 128 = 38428; adding 38428 >> 8 = 150 makes 38578, and >> 8 yields 150. The
    // largest sum, 255 * 255 + 128 = 65153, still fits an unsigned 16-bit lane.
    lo = _mm_srli_epi16(_mm_add_epi16(lo, _mm_srli_epi16(lo, 8)), 8);
    hi = _mm_srli_epi16(_mm_add_epi16(hi, _mm_srli_epi16(hi, 8)), 8);
    return _mm_packus_epi16(lo, hi);
}

// SDL's generic blitter's blend, bit for bit (it runs when the two pixel orders differ): colour
// (s x a + d x (256 - a)) / 256, alpha a + dA x (255 - a) / 256, rounded down; clear pixels keep the
// target and opaque ones replace it. 4 pixels.
inline __m128i BlendOverAsSdl4(__m128i s, __m128i d) {
    const __m128i zero = _mm_setzero_si128();
    const __m128i alphaLanes = _mm_set_epi16(-1, 0, 0, 0, -1, 0, 0, 0);
    const __m128i c256 = _mm_set1_epi16(256);
    const __m128i alphaOne = _mm_and_si128(alphaLanes, _mm_set1_epi16(1));
    const __m128i alphaBytes = _mm_set1_epi32(static_cast<int>(0xFF000000u));
    __m128i slo = _mm_unpacklo_epi8(s, zero), shi = _mm_unpackhi_epi8(s, zero);
    __m128i dlo = _mm_unpacklo_epi8(d, zero), dhi = _mm_unpackhi_epi8(d, zero);
    __m128i alo = _mm_shufflehi_epi16(_mm_shufflelo_epi16(slo, 0xFF), 0xFF);
    __m128i ahi = _mm_shufflehi_epi16(_mm_shufflelo_epi16(shi, 0xFF), 0xFF);
    // Source factors: a for the colour, 256 for the alpha; target factors: 256 - a and 255 - a.
    __m128i sflo = _mm_or_si128(_mm_andnot_si128(alphaLanes, alo), _mm_and_si128(alphaLanes, c256));
    __m128i sfhi = _mm_or_si128(_mm_andnot_si128(alphaLanes, ahi), _mm_and_si128(alphaLanes, c256));
    // alphaOne is 1 in the alpha lanes and 0 elsewhere, which turns 256 - a into 255 - a for alpha
    // alone. Alpha 128 over an opaque target gives (128 * 256 + 255 * 127) >> 8 = 254, so the
    // target loses a step of alpha here, as the rounding down implies.
    __m128i dflo = _mm_sub_epi16(_mm_sub_epi16(c256, alo), alphaOne);
    __m128i dfhi = _mm_sub_epi16(_mm_sub_epi16(c256, ahi), alphaOne);
    // Each sum stays below 65536, so the 16-bit lanes hold it unsigned.
    __m128i lo = _mm_srli_epi16(_mm_add_epi16(_mm_mullo_epi16(slo, sflo), _mm_mullo_epi16(dlo, dflo)), 8);
    __m128i hi = _mm_srli_epi16(_mm_add_epi16(_mm_mullo_epi16(shi, sfhi), _mm_mullo_epi16(dhi, dfhi)), 8);
    __m128i out = _mm_packus_epi16(lo, hi);
    __m128i a = _mm_and_si128(s, alphaBytes);
    __m128i clear = _mm_cmpeq_epi32(a, zero), opaque = _mm_cmpeq_epi32(a, alphaBytes);
    // The formula alone would not keep the two extremes: a clear source would lower a target alpha
    // of 255 to 254, and an opaque white source over black would come out as 254. The masks put
    // back d for clear pixels and s for opaque ones.
    out = _mm_or_si128(_mm_andnot_si128(clear, out), _mm_and_si128(clear, d));
    return _mm_or_si128(_mm_andnot_si128(opaque, out), _mm_and_si128(opaque, s));
}

// Red and blue swapped in 32-bit pixels: ARGB8888 words against bytes r, g, b, a.
inline uint32_t SwapRB(uint32_t p) {
    // Alpha and green stay in place while the outer two colours trade positions: 0xFF102030
    // becomes 0xFF302010. Applying it twice restores the pixel, so the same function converts in
    // both directions.
    return (p & 0xFF00FF00u) | ((p >> 16) & 0xFFu) | ((p & 0xFFu) << 16);
}
inline __m128i SwapRB4(__m128i p) {
    const __m128i ag = _mm_set1_epi32(static_cast<int>(0xFF00FF00u));
    const __m128i low = _mm_set1_epi32(0xFF);
    return _mm_or_si128(_mm_and_si128(p, ag), _mm_or_si128(_mm_and_si128(_mm_srli_epi32(p, 16), low),
                                                           _mm_slli_epi32(_mm_and_si128(p, low), 16)));
}

// Blends a row of source pixels over the target; `Swap`: the two orders differ in red and blue, where
// SDL would blend through its generic blitter, whose results this then matches exactly.
template <bool Swap> void BlendRowT(const uint32_t* s, uint32_t* d, int w) {
    const __m128i alphaMask = _mm_set1_epi32(static_cast<int>(0xFF000000u));
    const __m128i zero = _mm_setzero_si128();
    int x = 0;
    // Loads and stores are the unaligned kind because a span may begin at any pixel of a row.
    for (; x + 4 <= w; x += 4) {
        __m128i sv = _mm_loadu_si128(reinterpret_cast<const __m128i*>(s + x));
        // Four clear pixels leave the target as it is, four opaque ones replace it (the blend gives
        // exactly that too; most of a sprite or a shader's output is one or the other).
        const int alpha = _mm_movemask_epi8(_mm_cmpeq_epi8(_mm_and_si128(sv, alphaMask), alphaMask)) & 0x8888;
        // The mask 0x8888 keeps the comparison bit of each pixel's top byte, its alpha; the other
        // bytes say nothing about it. Swapping red and blue leaves alpha where it is, so both
        // tests hold whether they are made before or after the swap, and clear groups skip that
        // work.
        const int clear = _mm_movemask_epi8(_mm_cmpeq_epi8(_mm_and_si128(sv, alphaMask), zero)) & 0x8888;
        if (clear == 0x8888) continue;
        if constexpr (Swap) sv = SwapRB4(sv);
        if (alpha == 0x8888) {
            _mm_storeu_si128(reinterpret_cast<__m128i*>(d + x), sv);
            continue;
        }
        __m128i dv = _mm_loadu_si128(reinterpret_cast<const __m128i*>(d + x));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(d + x),
                         Swap ? BlendOverAsSdl4(sv, dv) : BlendOver4(sv, dv));
    }
    // The last one to three pixels go through the same blend functions in the lowest lane, with
    // the rest zero. They therefore get identical rounding, and where a span is cut does not show
    // in the result.
    for (; x < w; ++x) {
        __m128i sv = _mm_cvtsi32_si128(static_cast<int>(Swap ? SwapRB(s[x]) : s[x]));
        __m128i dv = _mm_cvtsi32_si128(static_cast<int>(d[x]));
        d[x] = static_cast<uint32_t>(_mm_cvtsi128_si32(Swap ? BlendOverAsSdl4(sv, dv) : BlendOver4(sv, dv)));
    }
}

// Chooses the pixel order once per row, so the loops inside BlendRowT carry no test for it.
void BlendRow(const uint32_t* s, uint32_t* d, int w, bool swap) {
    if (swap)
        BlendRowT<true>(s, d, w);
    else
        BlendRowT<false>(s, d, w);
}

// What direct drawing writes into: the screen image (ARGB8888 words, the sprites' own format) or a
// render texture's CPU copy (bytes r, g, b, a).
struct DirectImage {
    // Borrowed from the screen surface or the render texture, and never freed here. DirectArea
    // fills it in afresh for each draw.
    uint8_t* pixels = nullptr;
    int pitch = 0; // bytes
    int w = 0, h = 0;
    bool rgba = false;
    // The screen image, while only some of its tiles may be written: draws cover just those.
    const TileMask* mask = nullptr;
    // Rows are found by byte pitch, which may exceed w * 4. The product is widened to ptrdiff_t
    // before multiplying, and y must already be clipped to the image.
    uint32_t* row(int y) const {
        return reinterpret_cast<uint32_t*>(pixels + static_cast<std::ptrdiff_t>(y) * pitch);
    }
};

// fn(y, x0, x1) for the parts [x0, x1) of each row y of `out` (image pixels) that may be written.
template <class F> void ForSpans(const DirectImage& img, const SDL_Rect& out, F&& fn) {
    // Without a mask each row is passed on whole. With one, a row may be split into several calls
    // or get none, so callbacks must work out their source position from the x0 they are given and
    // not assume the left edge of `out`.
    const TileMask* m = img.mask;
    if (!m) {
        for (int y = out.y; y < out.y + out.h; ++y)
            fn(y, out.x, out.x + out.w);
        return;
    }
    if (out.w <= 0) return;
    const int s = m->size;
    // Finds the tiles the rectangle touches, counted from the image's origin. With tiles of 32, x
    // = 40 and a width of 60 cover columns 40 to 99, hence tiles 1 to 3. The runs found are cut
    // back to the rectangle below, so a tile's columns outside it are not written.
    const int tx0 = std::max(0, out.x / s), tx1 = std::min(m->columns - 1, (out.x + out.w - 1) / s);
    for (int y = out.y; y < out.y + out.h; ++y) {
        const int ty = y / s;
        if (ty >= m->rows) break;
        m->Runs(ty, tx0, tx1, [&](int first, int end) {
            const int a = std::max(out.x, first * s), b = std::min(out.x + out.w, end * s);
            if (a < b) fn(y, a, b);
        });
    }
}

// The columns of a row of bytes r, g, b, a whose alpha is not 0: [first, last], empty when last < first.
struct Span {
    int first, last;
};
// Searches inwards from both ends, four pixels at a time and then singly. Clear pixels between the
// ends stay part of the span.
Span AlphaSpan(const uint32_t* row, int w) {
    const __m128i alpha = _mm_set1_epi32(static_cast<int>(0xFF000000u));
    const __m128i zero = _mm_setzero_si128();
    auto clear4 = [&](int x) {
        __m128i v = _mm_and_si128(_mm_loadu_si128(reinterpret_cast<const __m128i*>(row + x)), alpha);
        return _mm_movemask_epi8(_mm_cmpeq_epi32(v, zero)) == 0xFFFF;
    };
    int first = 0;
    while (first + 4 <= w && clear4(first))
        first += 4;
    while (first < w && (row[first] >> 24) == 0)
        ++first;
    // An all-clear row gives {w, -1}. Those values drop out when two spans are merged with min and
    // max, which is how DirectImageBlend joins a pair of source rows.
    if (first == w) return {w, -1};
    int last = w - 1;
    while (last - 3 > first && clear4(last - 3))
        last -= 4;
    // Needs no lower bound: row[first] is known to have alpha, so the walk stops there at the
    // latest.
    while ((row[last] >> 24) == 0)
        --last;
    return {first, last};
}

// `src` scaled to `d` by SDL's own stretch into `scratch`, then blended over the target.
bool SdlStretchBlend(const PixelView& src, const SDL_Rect& d, const DirectImage& dst, bool swap,
                     std::vector<uint32_t>& scratch) {
    const std::size_t need = static_cast<std::size_t>(d.w) * d.h;
    // The buffer only grows and is reused between calls. Its contents need no clearing, since the
    // stretch fills the d.w * d.h pixels that are read afterwards.
    if (scratch.size() < need) scratch.resize(need);
    // Both surfaces are thin wrappers around memory owned elsewhere, so freeing them leaves the
    // pixels in place. They share one format because SDL's linear stretch works between surfaces
    // of the same format.
    SDL_Surface* in = SDL_CreateRGBSurfaceWithFormatFrom(src.pixels, src.width, src.height, 32, src.pitch * 4,
                                                         SDL_PIXELFORMAT_RGBA32);
    SDL_Surface* scaled =
        SDL_CreateRGBSurfaceWithFormatFrom(scratch.data(), d.w, d.h, 32, d.w * 4, SDL_PIXELFORMAT_RGBA32);
    const bool ok = in && scaled && SDL_SoftStretchLinear(in, nullptr, scaled, nullptr) == 0;
    if (in) SDL_FreeSurface(in);
    if (scaled) SDL_FreeSurface(scaled);
    if (!ok) return false;
    ForSpans(dst, d, [&](int y, int a, int b) {
        BlendRow(scratch.data() + static_cast<std::size_t>(y - d.y) * d.w + (a - d.x), dst.row(y) + a, b - a,
                 swap);
    });
    return true;
}

// Past this many hand-overs between direct and SDL drawing in one camera's pass, the rest of the pass
// into a render texture goes through SDL: each one copies the whole texture.
constexpr int MaxDirectSwitches = 4;

// The image direct drawing may write now and the area of it that may be drawn (clip and image bounds),
// in image pixels; (ox, oy) is where the target's origin sits in the image. `overwrite` (target
// pixels): an area the caller replaces completely, so a render texture need not be read back when it
// covers all of it.
bool DirectArea(SDL_Renderer* r, SDL_Rect& area, int& ox, int& oy, DirectImage& img,
                const SDL_Rect* overwrite = nullptr) {
    RenderDevice& dev = Device();
    if (!dev.directScreen || !r) return false;
    SDL_Texture* target = SDL_GetRenderTarget(r);
    RenderTexture* rt = nullptr;
    if (target) {
        // A render texture qualifies only while it is the one registered for direct drawing and is
        // also SDL's current target. The switch count is compared with >, so direct drawing goes
        // on at a count of 4 and stops from 5.
        if (!dev.directTexture || target != dev.directTextureTarget || dev.directSwitches > MaxDirectSwitches)
            return false;
        rt = dev.directTexture;
        ox = oy = 0;
        area = {0, 0, rt->width(), rt->height()};
    } else {
        ox = dev.directOffsetX;
        oy = dev.directOffsetY;
        area = {ox, oy, dev.screenWidth, dev.screenHeight};
    }
    if (SDL_RenderIsClipEnabled(r)) {
        SDL_Rect clip;
        SDL_RenderGetClipRect(r, &clip);
        // SDL gives the clip relative to the target, while the area is in image pixels, so the
        // clip is moved by the offset before the two are intersected.
        clip.x += ox;
        clip.y += oy;
        if (!SDL_IntersectRect(&area, &clip, &area)) area = {0, 0, 0, 0};
    }
    // What SDL has queued must land first.
    SDL_RenderFlush(r);
    if (rt) {
        SDL_Rect replaced{0, 0, 0, 0};
        // The old contents may be dropped only if the overwrite rectangle, after clipping, still
        // covers the complete texture. A clip that leaves out one column makes this false, because
        // that column's old pixels must survive.
        bool all = overwrite && SDL_IntersectRect(overwrite, &area, &replaced) && replaced.x == 0 &&
                   replaced.y == 0 && replaced.w == rt->width() && replaced.h == rt->height();
        PixelView v = rt->DirectPixels(all);
        if (v.empty()) return false;
        img = {reinterpret_cast<uint8_t*>(v.pixels), v.pitch * 4, v.width, v.height, true};
    } else {
        SDL_Surface* s = dev.directScreen;
        // The tile mask goes with the screen image alone; a render texture's image keeps a null
        // mask and is written in full.
        img = {static_cast<uint8_t*>(s->pixels), s->pitch, s->w, s->h, false, dev.writeMask};
    }
    SDL_Rect bounds{0, 0, img.w, img.h};
    // The last cut is against the image's real size. The writers index rows from this area without
    // further checks, so it must never reach outside the pixel memory.
    if (!SDL_IntersectRect(&area, &bounds, &area)) area = {0, 0, 0, 0};
    return true;
}

} // namespace

void FrameProbe::Add(const void* data, std::size_t bytes) {
    // Eight bytes at a time, each mixed in with a multiply and a shift.
    const auto* p = static_cast<const uint8_t*>(data);
    // Continues from the running hash of the current draw, so the order in which values are added
    // matters as much as the values themselves.
    uint64_t h = drawing;
    auto mix = [&h](uint64_t v) {
        h ^= v;
        h *= 0x9E3779B97F4A7C15ull;
        h ^= h >> 29;
    };
    std::size_t i = 0;
    for (; i + 8 <= bytes; i += 8) {
        uint64_t v;
        std::memcpy(&v, p + i, 8);
        mix(v);
    }
    if (i < bytes) {
        uint64_t v = 0;
        std::memcpy(&v, p + i, bytes - i);
        // The leftover length of 1 to 7 goes into the top byte, which the copied bytes cannot
        // reach. Without it two zero bytes and three zero bytes would hash alike.
        mix(v ^ (uint64_t(bytes - i) << 56));
    }
    drawing = h;
}

void FrameProbe::AddTexture(SDL_Texture* tex) {
    const uint64_t id = Device().TextureId(tex);
    // A texture with id 0 cannot be told from another by its hash, so the probe is flagged as
    // unknown instead of letting two different pictures pass for the same one.
    if (id == 0) unknown = true;
    Add(id);
    SDL_ScaleMode scale = SDL_ScaleModeNearest;
    SDL_BlendMode blend = SDL_BLENDMODE_NONE;
    SDL_GetTextureScaleMode(tex, &scale);
    SDL_GetTextureBlendMode(tex, &blend);
    // SDL's built-in blend modes are below 64, so both settings fit in one number without
    // colliding: linear scaling (1) with alpha blending (1) gives 65.
    Add(static_cast<int>(scale) * 64 + static_cast<int>(blend));
}

// Closes the hash of one draw, whose own parameters the caller must already have added. A true
// result means a probe is active and the caller must return without drawing; false means there is
// no probe and the draw goes ahead.
bool ProbeSkips(SDL_Renderer* r, char kind, const SDL_Rect* bounds) {
    FrameProbe* p = Device().probe;
    if (!p) return false;
    p->Add(kind);
    p->Add(reinterpret_cast<uintptr_t>(SDL_GetRenderTarget(r)));
    // Stays all zero when clipping is off, so the value hashed below is the same for every
    // unclipped draw.
    SDL_Rect clip{0, 0, 0, 0};
    const bool clipped = SDL_RenderIsClipEnabled(r);
    if (clipped) SDL_RenderGetClipRect(r, &clip);
    p->Add(clip);
    const uint64_t drawn = p->drawing;
    // Folds the finished draw into the frame's hash in drawing order, then resets the running hash
    // to its seed. A draw's own hash thus does not depend on what came before it, and equal draws
    // can be matched across frames.
    p->hash = (p->hash ^ drawn) * 0x9E3779B97F4A7C15ull;
    p->hash ^= p->hash >> 31;
    p->drawing = FrameProbe::kSeed;
    if (p->draws) {
        NotedDraw n;
        n.hash = drawn;
        n.kind = kind;
        const RenderDevice& d = Device();
        // A caller that gives no bounds gets a square from -1048576 to 1048576, which the cuts
        // below reduce to the clip or the screen. A draw that ends up outside is still noted, with
        // an empty rectangle, so the list keeps one entry per draw.
        n.bounds = bounds ? *bounds : SDL_Rect{-1 << 20, -1 << 20, 1 << 21, 1 << 21};
        if (clipped && !SDL_IntersectRect(&n.bounds, &clip, &n.bounds)) n.bounds = {0, 0, 0, 0};
        const SDL_Rect screen{0, 0, d.screenWidth, d.screenHeight};
        if (!SDL_IntersectRect(&n.bounds, &screen, &n.bounds)) n.bounds = {0, 0, 0, 0};
        p->draws->push_back(n);
    }
    return true;
}

SDL_Rect BoundsOf(const Vector2* points, int count, int margin) {
    // Starts as an inverted box that any ordinary point replaces. With no points, or with NaN
    // coordinates alone, it stays inverted and the test below returns the huge rectangle, which
    // errs towards covering too much.
    float x0 = 1e30f, y0 = 1e30f, x1 = -1e30f, y1 = -1e30f;
    for (int i = 0; i < count; ++i) {
        x0 = std::min(x0, points[i].x), y0 = std::min(y0, points[i].y);
        x1 = std::max(x1, points[i].x), y1 = std::max(y1, points[i].y);
    }
    if (!(x0 <= x1 && y0 <= y1) || x1 - x0 > 1e7f || y1 - y0 > 1e7f)
        return {-1 << 20, -1 << 20, 1 << 21, 1 << 21};
    // Rounds outwards so that partly touched pixels count, then adds the margin: x from 1.2 to 3.5
    // with a margin of 1 becomes 0 to 5, a width of 5.
    const int ix0 = static_cast<int>(std::floor(x0)) - margin,
              iy0 = static_cast<int>(std::floor(y0)) - margin;
    const int ix1 = static_cast<int>(std::ceil(x1)) + margin, iy1 = static_cast<int>(std::ceil(y1)) + margin;
    return {ix0, iy0, ix1 - ix0, iy1 - iy0};
}

// Must come before each SDL draw that bypasses the direct routines. On the screen it records that
// a draw ignored the tile mask; on the direct texture it prepares the hand-over and counts those
// that PrepareSdlDraw reports, the count DirectArea checks against its limit.
void BeforeSdlDraw(SDL_Renderer* r) {
    RenderDevice& dev = Device();
    if (dev.writeMask && r && !SDL_GetRenderTarget(r)) dev.maskMissed = true;
    if (dev.directTexture && r && SDL_GetRenderTarget(r) == dev.directTextureTarget)
        if (dev.directTexture->PrepareSdlDraw()) ++dev.directSwitches;
}

bool DirectBlit(SDL_Renderer* r, SDL_Surface* src, const SDL_Rect& s, int dx, int dy) {
    // The row code reads source pixels as ARGB8888 words, so a surface in another format is
    // refused and left to SDL.
    if (!src || src->format->format != SDL_PIXELFORMAT_ARGB8888) return false;
    SDL_Rect area;
    int ox, oy;
    DirectImage dst;
    if (!DirectArea(r, area, ox, oy, dst)) return false;
    SDL_Rect d{dx + ox, dy + oy, s.w, s.h}, out;
    // Fully clipped counts as done. Returning false here would send an invisible draw through SDL
    // and might cost a hand-over.
    if (!SDL_IntersectRect(&d, &area, &out)) return true;
    // Moves the source start by as much as clipping took off the left and top: a blit at x = -10
    // on an area starting at 0 begins 10 source pixels in.
    const int sx = s.x + (out.x - d.x), sy = s.y + (out.y - d.y);
    if (sx < 0 || sy < 0 || sx + out.w > src->w || sy + out.h > src->h) return false;
    ForSpans(dst, out, [&](int y, int a, int b) {
        const uint32_t* sr = reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(src->pixels) +
                                                               (sy + y - out.y) * src->pitch) +
                             sx + (a - out.x);
        BlendRow(sr, dst.row(y) + a, b - a, dst.rgba);
    });
    return true;
}

bool DirectBlitAll(SDL_Renderer* r, const std::vector<BlitRecord>& blits, const TileMask* only, bool opaque) {
    SDL_Rect area;
    int ox, oy;
    DirectImage dst;
    if (!DirectArea(r, area, ox, oy, dst)) return false;
    // Draws one record within a given clip. Source bounds are not tested here: TexturedQuad checks
    // format and bounds before it stores a record, and records from elsewhere must meet the same
    // conditions.
    auto blit = [&](const BlitRecord& b, const SDL_Rect& clip) {
        SDL_Rect d{b.x + ox, b.y + oy, b.src.w, b.src.h}, out;
        if (!SDL_IntersectRect(&d, &clip, &out)) return;
        const int sx = b.src.x + (out.x - d.x), sy = b.src.y + (out.y - d.y);
        const SDL_Surface* src = b.surface;
        ForSpans(dst, out, [&](int y, int a, int e) {
            const uint32_t* sr = reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(src->pixels) +
                                                                   (sy + y - out.y) * src->pitch) +
                                 sx + (a - out.x);
            // Copying is allowed only when the caller vouches for opaque pixels and the target is
            // the screen image. A render texture has red and blue the other way round, so it still
            // goes through BlendRow, which swaps them.
            if (opaque && !dst.rgba)
                std::memcpy(dst.row(y) + a, sr, static_cast<std::size_t>(e - a) * 4);
            else
                BlendRow(sr, dst.row(y) + a, e - a, dst.rgba);
        });
    };
    // Records are replayed in list order, so later pictures land on top of earlier ones inside
    // every tile.
    for (const BlitRecord& b : blits) {
        if (!only) {
            blit(b, area);
            continue;
        }
        // The runs of marked tiles along each tile row the blit covers.
        int tx0, tx1, ty0, ty1;
        only->Covered(b, tx0, tx1, ty0, ty1);
        for (int ty = ty0; ty <= ty1; ++ty)
            only->Runs(ty, tx0, tx1, [&](int first, int end) {
                // Tiles of `only` are counted from the target's origin, so the offset is added to
                // reach image pixels. Neighbouring marked tiles form one wide clip, which keeps
                // rows long for the blender.
                SDL_Rect clip{first * only->size + ox, ty * only->size + oy, (end - first) * only->size,
                              only->size};
                if (SDL_IntersectRect(&clip, &area, &clip)) blit(b, clip);
            });
    }
    return true;
}

bool DirectFill(SDL_Renderer* r, const SDL_FRect& f, SDL_Color c) {
    SDL_Rect area;
    int ox, oy;
    DirectImage dst;
    // Pixels whose centres the rectangle covers, as SDL's own fill picks them.
    int x0 = static_cast<int>(std::lround(f.x)), y0 = static_cast<int>(std::lround(f.y));
    int x1 = static_cast<int>(std::lround(f.x + f.w)), y1 = static_cast<int>(std::lround(f.y + f.h));
    SDL_Rect covered{x0, y0, x1 - x0, y1 - y0};
    // Only an opaque fill may declare its area as overwritten. A translucent one blends with what
    // is there and needs the old pixels.
    if (!DirectArea(r, area, ox, oy, dst, c.a == 255 ? &covered : nullptr)) return false;
    SDL_Rect d{x0 + ox, y0 + oy, x1 - x0, y1 - y0}, out;
    if (!SDL_IntersectRect(&d, &area, &out)) return true;
    uint32_t px = (uint32_t(c.a) << 24) | (uint32_t(c.r) << 16) | (uint32_t(c.g) << 8) | c.b;
    // A short run of the colour stands in for a source row, so translucent fills can use BlendRow.
    // A span of 150 pixels is blended as 64, 64 and 22.
    uint32_t line[64];
    std::fill(line, line + 64, px);
    ForSpans(dst, out, [&](int y, int a, int b) {
        uint32_t* dr = dst.row(y) + a;
        const int n = b - a;
        if (c.a == 255) {
            std::fill(dr, dr + n, dst.rgba ? SwapRB(px) : px);
            return;
        }
        for (int x = 0; x < n; x += 64)
            BlendRow(line, dr + x, std::min(64, n - x), dst.rgba);
    });
    return true;
}

bool DirectClear(SDL_Renderer* r, const SDL_Rect& rect, SDL_Color c) {
    SDL_Rect area;
    int ox, oy;
    DirectImage dst;
    // A clear stores its colour and alpha without blending, so it may declare its rectangle
    // overwritten even when the colour is translucent.
    if (!DirectArea(r, area, ox, oy, dst, &rect)) return false;
    SDL_Rect d{rect.x + ox, rect.y + oy, rect.w, rect.h}, out;
    if (!SDL_IntersectRect(&d, &area, &out)) return true;
    uint32_t px = (uint32_t(c.a) << 24) | (uint32_t(c.r) << 16) | (uint32_t(c.g) << 8) | c.b;
    if (dst.rgba) px = SwapRB(px);
    ForSpans(dst, out, [&](int y, int a, int b) {
        uint32_t* dr = dst.row(y);
        std::fill(dr + a, dr + b, px);
    });
    return true;
}

// Repeats the picture's last row and column one texel outwards where the texture is larger than
// the picture. Linear filtering at the border then mixes in the edge colour again, not whatever
// the unused texels hold.
void PadEdges(SDL_Texture* tex, const PixelView& image, int textureWidth, int textureHeight) {
    const int w = image.width, h = image.height;
    if (!tex || w <= 0 || h <= 0) return;
    const bool right = textureWidth > w, below = textureHeight > h;
    if (below) {
        const SDL_Rect row{0, h, w, 1};
        SDL_UpdateTexture(tex, &row, image.row(h - 1), w * 4);
    }
    if (right) {
        // When there is a padded row too, the column is one longer and fills the corner. The min
        // on the row index gives that extra texel the picture's bottom right pixel.
        const int n = h + (below ? 1 : 0);
        std::vector<Color32> column(static_cast<std::size_t>(n));
        for (int y = 0; y < n; ++y)
            column[static_cast<std::size_t>(y)] = image.row(std::min(y, h - 1))[w - 1];
        const SDL_Rect col{w, 0, 1, n};
        SDL_UpdateTexture(tex, &col, column.data(), 4);
    }
}

bool DirectImageBlend(SDL_Renderer* r, const PixelView& src, const SDL_FRect& f,
                      std::vector<uint32_t>& scratch) {
    if (src.empty()) return false;
    SDL_Rect area;
    int ox, oy;
    DirectImage dst;
    if (!DirectArea(r, area, ox, oy, dst)) return false;
    // The destination pixels SDL's software renderer picks for this copy (it truncates), drawn only
    // when all of it may be drawn: clipping a scaled copy moves its samples.
    SDL_Rect d{static_cast<int>(f.x) + ox, static_cast<int>(f.y) + oy, static_cast<int>(f.w),
               static_cast<int>(f.h)};
    // A copy narrower or lower than one pixel truncates to nothing. It is reported as drawn, so
    // the caller does not repeat it through SDL.
    if (d.w <= 0 || d.h <= 0) return true;
    if (d.x < area.x || d.y < area.y || d.x + d.w > area.x + area.w || d.y + d.h > area.y + area.h ||
        ox != 0 || oy != 0)
        return false;
    const bool swap = !dst.rgba; // the source is bytes r, g, b, a
    // At equal size no scaling is needed, and the source rows are blended directly with offsets
    // taken from the span.
    if (d.w == src.width && d.h == src.height) {
        ForSpans(dst, d, [&](int y, int a, int b) {
            BlendRow(reinterpret_cast<const uint32_t*>(src.row(y - d.y)) + (a - d.x), dst.row(y) + a, b - a,
                     swap);
        });
        return true;
    }
    // The same bilinear scaling SDL applies to the copy, a row at a time, then the blend. Output pixels
    // whose source texels are all clear come out clear and leave the target as it is: each row is
    // scaled and blended only over the columns its two source rows have anything in.
    static LinearStretch stretch;
    static std::vector<Span> rowSpans;
    // When the row scaler does not accept these sizes, the whole image is stretched by SDL into
    // scratch instead. That path needs d.w * d.h pixels of scratch, the one below a single row.
    if (!stretch.Setup(src.width, src.height, d.w, d.h)) return SdlStretchBlend(src, d, dst, swap, scratch);
    rowSpans.resize(static_cast<std::size_t>(src.height));
    for (int y = 0; y < src.height; ++y)
        rowSpans[static_cast<std::size_t>(y)] =
            AlphaSpan(reinterpret_cast<const uint32_t*>(src.row(y)), src.width);
    if (scratch.size() < static_cast<std::size_t>(d.w)) scratch.resize(static_cast<std::size_t>(d.w));
    const uint32_t* pixels = reinterpret_cast<const uint32_t*>(src.pixels);
    for (int y = 0; y < d.h; ++y) {
        const Span& a = rowSpans[static_cast<std::size_t>(stretch.RowAbove(y))];
        const Span& b = rowSpans[static_cast<std::size_t>(stretch.RowBelow(y))];
        // An output row mixes two source rows, so the union of their spans is what can show. Spans
        // 10 to 20 and 15 to 40 give 10 to 40; two clear rows give an inverted range and are
        // skipped.
        const int c0 = std::min(a.first, b.first), c1 = std::max(a.last, b.last);
        if (c1 < c0) continue;
        int x0, x1;
        stretch.ColumnsReading(c0, c1, x0, x1);
        if (x0 >= x1) continue;
        if (!dst.mask) {
            stretch.Row(pixels, src.pitch, y, x0, x1, scratch.data());
            BlendRow(scratch.data() + x0, dst.row(d.y + y) + d.x + x0, x1 - x0, swap);
            continue;
        }
        // Only the columns of the row that may be written are scaled (each column on its own).
        ForSpans(dst, SDL_Rect{d.x + x0, d.y + y, x1 - x0, 1}, [&](int row, int a, int b) {
            // Scaled pixels land in scratch at their own column index, not packed from 0, which is
            // why the blend reads from a - d.x. Here a and b are image columns of the span and
            // hide the outer spans of the same name.
            stretch.Row(pixels, src.pitch, y, a - d.x, b - d.x, scratch.data());
            BlendRow(scratch.data() + (a - d.x), dst.row(row) + a, b - a, swap);
        });
    }
    return true;
}

bool DirectTriangles(SDL_Renderer* r, SDL_Surface* tex, const std::vector<SDL_Vertex>& verts,
                     const std::vector<int>& indices) {
    if (tex && tex->format->format != SDL_PIXELFORMAT_ARGB8888) return false;
    SDL_Rect area;
    int ox, oy;
    DirectImage dst;
    if (!DirectArea(r, area, ox, oy, dst)) return false;
    const int n = static_cast<int>(verts.size());
    for (std::size_t t = 0; t + 2 < indices.size(); t += 3) {
        int i0 = indices[t], i1 = indices[t + 1], i2 = indices[t + 2];
        // A triangle with an index outside the vertex list is skipped and the rest are still
        // drawn. One or two leftover indices at the end are ignored by the loop condition.
        if (i0 < 0 || i1 < 0 || i2 < 0 || i0 >= n || i1 >= n || i2 >= n) continue;
        const SDL_Vertex* v[3] = {&verts[i0], &verts[i1], &verts[i2]};
        float px[3], py[3];
        for (int k = 0; k < 3; ++k) {
            px[k] = v[k]->position.x + ox;
            py[k] = v[k]->position.y + oy;
        }
        float areaSigned = (px[1] - px[0]) * (py[2] - py[0]) - (py[1] - py[0]) * (px[2] - px[0]);
        if (std::fabs(areaSigned) < 1e-6f) continue;
        // Reverses the winding so that all three edge functions are positive inside. The vertex
        // pointers are swapped along with the positions, otherwise colours and texture coordinates
        // would belong to the wrong corners.
        if (areaSigned < 0) {
            std::swap(v[1], v[2]);
            std::swap(px[1], px[2]);
            std::swap(py[1], py[2]);
            areaSigned = -areaSigned;
        }
        // Edge k is opposite vertex k: w_k(x, y) = A_k x + B_k y + C_k, positive inside.
        float A[3], B[3], C[3];
        bool owns[3]; // a pixel centre exactly on an edge belongs to one of the two triangles sharing it
        for (int k = 0; k < 3; ++k) {
            // For (0,0), (4,0), (0,4) the doubled area is 16 and edge 0 gives w = -4x - 4y + 16.
            // At pixel centre (1.5, 0.5) the three values are 8, 6 and 2; divided by 16 they are
            // the weights 0.5, 0.375 and 0.125.
            int a = (k + 1) % 3, b = (k + 2) % 3;
            float dx = px[b] - px[a], dy = py[b] - py[a];
            A[k] = -dy;
            B[k] = dx;
            C[k] = dy * px[a] - dx * py[a];
            // With equal winding, two neighbours run along their shared edge in opposite
            // directions, so dx and dy change sign and exactly one of them owns it. Without this
            // rule translucent quads would show a doubled or missing line along the diagonal.
            owns[k] = dy > 0 || (dy == 0 && dx > 0);
        }
        const float inv = 1.0f / areaSigned;
        int x0 = std::max(area.x, static_cast<int>(std::floor(std::min({px[0], px[1], px[2]}))));
        int x1 = std::min(area.x + area.w - 1, static_cast<int>(std::ceil(std::max({px[0], px[1], px[2]}))));
        int y0 = std::max(area.y, static_cast<int>(std::floor(std::min({py[0], py[1], py[2]}))));
        int y1 = std::min(area.y + area.h - 1, static_cast<int>(std::ceil(std::max({py[0], py[1], py[2]}))));
        if (x0 > x1 || y0 > y1) continue;
        float cr[3], cg[3], cb[3], ca[3], tu[3], tv[3];
        for (int k = 0; k < 3; ++k) {
            cr[k] = v[k]->color.r;
            cg[k] = v[k]->color.g;
            cb[k] = v[k]->color.b;
            ca[k] = v[k]->color.a;
            // Texture coordinates are scaled to texels once per triangle and interpolated linearly
            // in screen space. Without a texture they stay 0 and are not read.
            tu[k] = tex ? v[k]->tex_coord.x * tex->w : 0;
            tv[k] = tex ? v[k]->tex_coord.y * tex->h : 0;
        }
        for (int y = y0; y <= y1; ++y) {
            const float cy = y + 0.5f;
            // Narrow the row to where every edge function can be positive, then test each pixel.
            float lo = static_cast<float>(x0), hi = static_cast<float>(x1);
            bool empty = false;
            for (int k = 0; k < 3 && !empty; ++k) {
                // Along a row an edge function depends on x alone, so solving it for zero bounds
                // the row from the left or the right. The extra pixel on either side absorbs float
                // rounding, and the exact test per pixel still decides. A horizontal edge has no
                // such bound and accepts or rejects the row as a whole.
                float rowC = B[k] * cy + C[k];
                if (A[k] > 0)
                    lo = std::max(lo, std::floor(-rowC / A[k] - 0.5f) - 1);
                else if (A[k] < 0)
                    hi = std::min(hi, std::ceil(-rowC / A[k] - 0.5f) + 1);
                else if (rowC < 0)
                    empty = true;
            }
            if (empty || lo > hi) continue;
            uint32_t* row = dst.row(y);
            const uint8_t* maskRow =
                dst.mask && y / dst.mask->size < dst.mask->rows
                    ? &dst.mask->marked[static_cast<std::size_t>(y / dst.mask->size) * dst.mask->columns]
                    : nullptr;
            // Rows below the mask's last tile row may not be written, just as in ForSpans. This
            // loop reads the marks itself because it tests coverage pixel by pixel.
            if (dst.mask && !maskRow) continue;
            for (int x = static_cast<int>(lo); x <= static_cast<int>(hi); ++x) {
                if (maskRow && (x / dst.mask->size >= dst.mask->columns || !maskRow[x / dst.mask->size]))
                    continue;
                const float cx = x + 0.5f;
                float w[3];
                bool inside = true;
                for (int k = 0; k < 3; ++k) {
                    w[k] = A[k] * cx + B[k] * cy + C[k];
                    if (w[k] < 0 || (w[k] == 0 && !owns[k])) {
                        inside = false;
                        break;
                    }
                }
                if (!inside) continue;
                float l0 = w[0] * inv, l1 = w[1] * inv, l2 = w[2] * inv;
                float a = l0 * ca[0] + l1 * ca[1] + l2 * ca[2];
                float rr = l0 * cr[0] + l1 * cr[1] + l2 * cr[2];
                float gg = l0 * cg[0] + l1 * cg[1] + l2 * cg[2];
                float bb = l0 * cb[0] + l1 * cb[1] + l2 * cb[2];
                if (tex) {
                    // Truncation picks the nearest texel without filtering. The clamp matters at
                    // the far edge, where a coordinate of 1 would give tex->w, one past the last
                    // column; coordinates outside the picture repeat its border.
                    int sx =
                        std::clamp(static_cast<int>(l0 * tu[0] + l1 * tu[1] + l2 * tu[2]), 0, tex->w - 1);
                    int sy =
                        std::clamp(static_cast<int>(l0 * tv[0] + l1 * tv[1] + l2 * tv[2]), 0, tex->h - 1);
                    uint32_t texel = reinterpret_cast<const uint32_t*>(
                        static_cast<const uint8_t*>(tex->pixels) + sy * tex->pitch)[sx];
                    a *= (texel >> 24) * (1.0f / 255);
                    rr *= ((texel >> 16) & 255) * (1.0f / 255);
                    gg *= ((texel >> 8) & 255) * (1.0f / 255);
                    bb *= (texel & 255) * (1.0f / 255);
                }
                // Alpha is in the range 0 to 255 here, so half a step or less would round away and
                // the pixel is left alone.
                if (a <= 0.5f) continue;
                uint32_t d = dst.rgba ? SwapRB(row[x]) : row[x];
                float ia = 1.0f - a * (1.0f / 255);
                float fa = a * (1.0f / 255);
                uint32_t outR = static_cast<uint32_t>(rr * fa + ((d >> 16) & 255) * ia + 0.5f);
                uint32_t outG = static_cast<uint32_t>(gg * fa + ((d >> 8) & 255) * ia + 0.5f);
                uint32_t outB = static_cast<uint32_t>(bb * fa + (d & 255) * ia + 0.5f);
                uint32_t outA = static_cast<uint32_t>(a + (d >> 24) * ia + 0.5f);
                // Interpolated weights can add up to slightly more than 1, so each channel is
                // capped at 255. Unchecked, a carry would spill into the neighbouring channel.
                uint32_t out = (std::min(outA, 255u) << 24) | (std::min(outR, 255u) << 16) |
                               (std::min(outG, 255u) << 8) | std::min(outB, 255u);
                row[x] = dst.rgba ? SwapRB(out) : out;
            }
        }
    }
    return true;
}

void TexturedQuad(SDL_Renderer* r, SDL_Texture* tex, const int src[4], const PixelAffine& m, float x0,
                  float y0, float x1, float y1, const Color& tint, float u0, float v0, float u1, float v1,
                  SDL_Surface* surface) {
    // An invisible quad leaves before the probe sees it, so it does not alter the frame's hash,
    // and it cannot make a recording fail.
    if (!r || !tex || tint.a <= 0.0f) return;
    if (FrameProbe* probe = Device().probe) {
        probe->AddTexture(tex);
        const float values[] = {m.a, m.b,    m.c,    m.d,    m.tx,   m.ty, x0, y0, x1,
                                y1,  tint.r, tint.g, tint.b, tint.a, u0,   v0, u1, v1};
        probe->Add(values);
        const int part[] = {src[0], src[1], src[2], src[3]};
        probe->Add(part);
        const Vector2 corners[] = {m.Apply({x0, y0}), m.Apply({x1, y0}), m.Apply({x1, y1}),
                                   m.Apply({x0, y1})};
        const SDL_Rect bounds = BoundsOf(corners, 4);
        if (ProbeSkips(r, 'Q', &bounds)) return;
    }
    SDL_Color col = ToSDL(tint);
    if (m.axisAligned()) {
        Vector2 p0 = m.Apply({x0, y0}), p1 = m.Apply({x1, y1});
        // Texture x grows with u; on screen, the u0 edge is p0.x.
        int sx = src[0] + static_cast<int>(std::lround(u0 * src[2]));
        int sw = static_cast<int>(std::lround((u1 - u0) * src[2]));
        // v counts up from the bottom of src; SDL rows count down from its top.
        int sy = src[1] + static_cast<int>(std::lround((1.0f - v1) * src[3]));
        int sh = static_cast<int>(std::lround((v1 - v0) * src[3]));
        // Reversed or empty u and v ranges draw nothing on this path; mirroring comes from the
        // transform, through the corners compared below.
        if (sw <= 0 || sh <= 0) return;
        SDL_Rect s{sx, sy, sw, sh};
        SDL_FRect d{std::min(p0.x, p1.x), std::min(p0.y, p1.y), std::fabs(p1.x - p0.x),
                    std::fabs(p1.y - p0.y)};
        if (d.w <= 0 || d.h <= 0) return;
        // Within a pixel of the raster's own size: draw it unscaled (the blitter's fast path), centred
        // where the quad is. (Snapping its corner instead would move every such picture right and down
        // by half the size difference.)
        if (std::fabs(d.w - sw) <= 1.0f && std::fabs(d.h - sh) <= 1.0f) {
            // A quad at x = 10.3 that is 32.6 wide, showing 32 texels, moves to 10.3 + 0.3 = 10.6
            // and is rounded to 11. Position and size are then whole numbers, which the integer
            // casts for plain blits rely on.
            d.x = std::round(d.x + (d.w - static_cast<float>(sw)) * 0.5f);
            d.y = std::round(d.y + (d.h - static_cast<float>(sh)) * 0.5f);
            d.w = static_cast<float>(sw);
            d.h = static_cast<float>(sh);
        }
        int flip = SDL_FLIP_NONE;
        if (p1.x < p0.x) flip |= SDL_FLIP_HORIZONTAL;
        if (p1.y > p0.y) flip |= SDL_FLIP_VERTICAL; // v up mapped downwards: upside down
        // Unscaled, unflipped and untinted: a plain blit of the picture's pixels.
        const bool plain = surface && flip == SDL_FLIP_NONE && d.w == sw && d.h == sh && col.r == 255 &&
                           col.g == 255 && col.b == 255 && col.a == 255;
        // While recording, nothing is drawn. A plain blit inside its surface is stored for
        // DirectBlitAll; anything else sets failed, because the list could no longer reproduce the
        // picture on its own.
        if (BlitRecorder* rec = Device().recorder) {
            if (plain && surface->format->format == SDL_PIXELFORMAT_ARGB8888 && s.x >= 0 && s.y >= 0 &&
                s.x + s.w <= surface->w && s.y + s.h <= surface->h)
                rec->blits.push_back({surface, s, static_cast<int>(d.x), static_cast<int>(d.y)});
            else
                rec->failed = true;
            return;
        }
        if (plain && DirectBlit(r, surface, s, static_cast<int>(d.x), static_cast<int>(d.y))) return;
        BeforeSdlDraw(r);
        // Colour and alpha modulation stay on the texture after a draw, so they are set every
        // time, even for a white tint.
        SDL_SetTextureColorMod(tex, col.r, col.g, col.b);
        SDL_SetTextureAlphaMod(tex, col.a);
        if (flip == SDL_FLIP_NONE)
            SDL_RenderCopyF(r, tex, &s, &d);
        else
            SDL_RenderCopyExF(r, tex, &s, &d, 0.0, nullptr, static_cast<SDL_RendererFlip>(flip));
        return;
    }
    if (BlitRecorder* rec = Device().recorder) {
        rec->failed = true;
        return;
    }
    // SDL expects coordinates relative to the whole texture, not to src. In a 128 wide texture
    // with src starting at 64 and 32 wide, u = 0.5 becomes (64 + 16) / 128 = 0.625. The initial 1
    // keeps the division defined if the query fails.
    int tw = 1, th = 1;
    SDL_QueryTexture(tex, nullptr, nullptr, &tw, &th);
    auto uvAt = [&](float u, float v) {
        return SDL_FPoint{(src[0] + u * src[2]) / tw, (src[1] + (1.0f - v) * src[3]) / th};
    };
    auto vert = [&](float x, float y, float u, float v) {
        Vector2 p = m.Apply({x, y});
        return SDL_Vertex{{p.x, p.y}, col, uvAt(u, v)};
    };
    std::vector<SDL_Vertex> v{vert(x0, y0, u0, v0), vert(x1, y0, u1, v0), vert(x1, y1, u1, v1),
                              vert(x0, y1, u0, v1)};
    // The two triangles share the diagonal from corner 0 to corner 2. The tint travels in the
    // vertex colours, and the probe cannot note the quad twice, since an active one has already
    // ended this call.
    Triangles(r, tex, v, {0, 1, 2, 2, 3, 0}, surface);
}

void SolidQuad(SDL_Renderer* r, const PixelAffine& m, float x0, float y0, float x1, float y1,
               const Color& tint) {
    if (!r || tint.a <= 0.0f) return;
    if (FrameProbe* probe = Device().probe) {
        const float values[] = {m.a, m.b, m.c, m.d,    m.tx,   m.ty,   x0,
                                y0,  x1,  y1,  tint.r, tint.g, tint.b, tint.a};
        probe->Add(values);
        const Vector2 corners[] = {m.Apply({x0, y0}), m.Apply({x1, y0}), m.Apply({x1, y1}),
                                   m.Apply({x0, y1})};
        const SDL_Rect bounds = BoundsOf(corners, 4);
        if (ProbeSkips(r, 'S', &bounds)) return;
    }
    // A record can describe only a surface blit, so any solid quad makes the recording fail.
    if (BlitRecorder* rec = Device().recorder) {
        rec->failed = true;
        return;
    }
    SDL_Color col = ToSDL(tint);
    if (m.axisAligned()) {
        Vector2 p0 = m.Apply({x0, y0}), p1 = m.Apply({x1, y1});
        // The corners may arrive in either order after a mirroring transform, so the smaller
        // coordinate and the absolute size are used. A one-colour fill has no orientation to keep.
        SDL_FRect d{std::min(p0.x, p1.x), std::min(p0.y, p1.y), std::fabs(p1.x - p0.x),
                    std::fabs(p1.y - p0.y)};
        if (DirectFill(r, d, col)) return;
        BeforeSdlDraw(r);
        SDL_SetRenderDrawBlendMode(r, SDL_BLENDMODE_BLEND);
        SDL_SetRenderDrawColor(r, col.r, col.g, col.b, col.a);
        SDL_RenderFillRectF(r, &d);
        return;
    }
    auto vert = [&](float x, float y) {
        Vector2 p = m.Apply({x, y});
        return SDL_Vertex{{p.x, p.y}, col, {0, 0}};
    };
    std::vector<SDL_Vertex> v{vert(x0, y0), vert(x1, y0), vert(x1, y1), vert(x0, y1)};
    Triangles(r, nullptr, v, {0, 1, 2, 2, 3, 0});
}

void Triangles(SDL_Renderer* r, SDL_Texture* tex, const std::vector<SDL_Vertex>& verts,
               const std::vector<int>& indices, SDL_Surface* surface) {
    if (!r || verts.empty() || indices.size() < 3) return;
    if (FrameProbe* probe = Device().probe) {
        if (tex) probe->AddTexture(tex);
        SDL_BlendMode blend = SDL_BLENDMODE_NONE;
        SDL_GetRenderDrawBlendMode(r, &blend);
        // Geometry without a texture is blended with the renderer's draw mode, so that mode is
        // part of what the draw looks like and has to be hashed.
        probe->Add(static_cast<int>(blend));
        probe->Add(verts.data(), verts.size() * sizeof(SDL_Vertex));
        probe->Add(indices.data(), indices.size() * sizeof(int));
        std::vector<Vector2> points(verts.size());
        for (std::size_t i = 0; i < verts.size(); ++i)
            points[i] = {verts[i].position.x, verts[i].position.y};
        const SDL_Rect bounds = BoundsOf(points.data(), static_cast<int>(points.size()));
        if (ProbeSkips(r, 'T', &bounds)) return;
    }
    if (BlitRecorder* rec = Device().recorder) {
        rec->failed = true;
        return;
    }
    // Direct drawing needs the texture's pixels in memory, so a texture passed without its surface
    // goes to SDL. Without a texture the vertex colours are enough.
    if ((!tex || surface) && DirectTriangles(r, tex ? surface : nullptr, verts, indices)) return;
    BeforeSdlDraw(r);
    if (tex) {
        // Resets modulation left behind by an earlier TexturedQuad. The vertices already carry the
        // tint, and a stale value would multiply it a second time.
        SDL_SetTextureColorMod(tex, 255, 255, 255);
        SDL_SetTextureAlphaMod(tex, 255);
    }
    // The index count is rounded down to a multiple of three, 8 becoming 6, because SDL rejects a
    // list with an incomplete triangle. DirectTriangles drops the same leftovers.
    SDL_RenderGeometry(r, tex, verts.data(), static_cast<int>(verts.size()), indices.data(),
                       static_cast<int>(indices.size() / 3 * 3));
}

} // namespace draw
} // namespace engine
