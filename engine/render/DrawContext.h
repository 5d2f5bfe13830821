#pragma once
// Internal drawing helpers shared by the renderers and the UI: the world-to-pixel mapping of the camera
// being drawn and quad, triangle and CPU-shader drawing on the current SDL target.
#include <SDL.h>

#include <algorithm>
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/DrawImage.h"
#include "engine/render/PixelImage.h"

namespace engine {

class Camera;
class Material;
class Renderer;

// Pixel positions on the current target are SDL style: origin top left, y down.
struct PixelAffine {
    // px = a*x + c*y + tx, py = b*x + d*y + ty
    float a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;
    Vector2 Apply(Vector2 p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }
    PixelAffine operator*(const PixelAffine& o) const {
        return {a * o.a + c * o.b, b * o.a + d * o.b,        a * o.c + c * o.d,
                b * o.c + d * o.d, a * o.tx + c * o.ty + tx, b * o.tx + d * o.ty + ty};
    }
    bool axisAligned() const { return std::fabs(b) < 1e-4f && std::fabs(c) < 1e-4f; }
};

struct DrawContext {
    Camera* camera = nullptr;
    SDL_Renderer* sdl = nullptr;
    Renderer* renderer = nullptr;
    // World to target pixels: px = wx.x*x + wx.y*y + wx.z*z + wx.w (and the same for py with wy).
    Vector4 wx, wy;
    SDL_Rect viewport{0, 0, 0, 0}; // the camera's area on the target
    float pixelsPerUnit = 1.0f;    // vertical pixels per world unit

    Vector2 WorldToPixel(Vector3 p) const {
        return {wx.x * p.x + wx.y * p.y + wx.z * p.z + wx.w, wy.x * p.x + wy.y * p.y + wy.z * p.z + wy.w};
    }
    // The 2D mapping of an object's local x/y plane to pixels.
    PixelAffine LocalToPixel(const Matrix4x4& localToWorld) const;
};

namespace draw {

inline SDL_Color ToSDL(const Color& c) {
    Color32 q = Color32::From(c);
    return {q.r, q.g, q.b, q.a};
}

// Draws the part `src` (SDL rect in texture pixels) of a texture on the quad given by a local rect
// (x0,y0)-(x1,y1) (y up; u runs x0->x1, v runs y0->y1) mapped by `m`; u0..u1, v0..v1 pick part of src.
// Axis-aligned quads go through the blitter; others through triangles.
// With `surface` (the texture's pixels) an unscaled, untinted copy can take the direct software path.
void TexturedQuad(SDL_Renderer* r, SDL_Texture* tex, const int src[4], const PixelAffine& m, float x0,
                  float y0, float x1, float y1, const Color& tint, float u0 = 0, float v0 = 0, float u1 = 1,
                  float v1 = 1, SDL_Surface* surface = nullptr);
inline void ImageQuad(SDL_Renderer* r, const DrawImage& img, const PixelAffine& m, float x0, float y0,
                      float x1, float y1, const Color& tint, float u0 = 0, float v0 = 0, float u1 = 1,
                      float v1 = 1) {
    TexturedQuad(r, img.texture, img.src, m, x0, y0, x1, y1, img.tinted ? Color::white() : tint, u0, v0, u1,
                 v1, img.surface);
}
// A solid quad (no texture).
void SolidQuad(SDL_Renderer* r, const PixelAffine& m, float x0, float y0, float x1, float y1,
               const Color& tint);
// Triangles; `tex` may be null.
// Triangles; `tex` may be null. With `surface` (the texture's pixels) or no texture, the direct
// software path draws them.
void Triangles(SDL_Renderer* r, SDL_Texture* tex, const std::vector<SDL_Vertex>& verts,
               const std::vector<int>& indices, SDL_Surface* surface = nullptr);

SDL_BlendMode ToSDLBlend(int blendMode);

// A copy of `src` (ARGB8888) with every pixel multiplied by `tint`; null on failure.
SDL_Surface* BakeTint(SDL_Surface* src, Color32 tint);
// A drawable texture of a surface (blended, linear filtering).
SDL_Texture* MakeTexture(SDL_Renderer* r, SDL_Surface* s);

// Headless drawing straight into the screen image, or into the CPU copy of the render texture the
// camera being drawn renders into, past SDL's generic blitters (SSE2 blending). Each answers false when
// it cannot (no direct screen, another target, an unsuitable source) and the caller draws through SDL
// instead, calling BeforeSdlDraw first.
bool DirectBlit(SDL_Renderer* r, SDL_Surface* src, const SDL_Rect& srcRect, int dx, int dy);
bool DirectFill(SDL_Renderer* r, const SDL_FRect& rect, SDL_Color c);
// Replaces the pixels of `rect` (target pixels) with `c`, as a fill without blending.
bool DirectClear(SDL_Renderer* r, const SDL_Rect& rect, SDL_Color c);
// For an image (bytes r, g, b, a) just uploaded at the top left of a larger texture: repeats its last
// column and row into the texels just past them. A GPU's linear filter reads half a texel past a copy's
// source rect, so whatever the texture held there before would show as a seam along the edge.
void PadEdges(SDL_Texture* tex, const PixelView& image, int textureWidth, int textureHeight);

// `src` (bytes r, g, b, a) blended over the target at `dst`, scaled bilinearly to it as SDL's software
// renderer scales copies; `scratch` holds the scaled pixels. False (nothing drawn) when the copy would
// be clipped.
bool DirectImageBlend(SDL_Renderer* r, const PixelView& src, const SDL_FRect& dst,
                      std::vector<uint32_t>& scratch);
// SDL is about to draw into the current target: when that is the render texture being drawn directly,
// its SDL copy is brought up to date first.
void BeforeSdlDraw(SDL_Renderer* r);
// Triangles with interpolated vertex colours, textured from `tex` (nearest texel) when given.
bool DirectTriangles(SDL_Renderer* r, SDL_Surface* tex, const std::vector<SDL_Vertex>& verts,
                     const std::vector<int>& indices);
// Recording instead of drawing (RetainedPass): while the device has a recorder, the quads that would be
// blitted directly are noted in it and not drawn; any other drawing only marks the recording failed.
// A recorded blit holds a reference to its surface, whose pixels never change once it is made.
struct BlitRecord {
    SDL_Surface* surface = nullptr;
    SDL_Rect src{0, 0, 0, 0};
    int x = 0, y = 0; // where src's corner lands on the target
    bool operator==(const BlitRecord& o) const {
        return surface == o.surface && src.x == o.src.x && src.y == o.src.y && src.w == o.src.w &&
               src.h == o.src.h && x == o.x && y == o.y;
    }
};
struct BlitRecorder {
    std::vector<BlitRecord> blits;
    bool failed = false;
};
// Square tiles of `size` target pixels over the target, some of them marked.
struct TileMask {
    int size = 16;
    int columns = 0, rows = 0;
    std::vector<uint8_t> marked;
    void Reset(int width, int height, int tile) {
        size = tile;
        columns = (width + tile - 1) / tile;
        rows = (height + tile - 1) / tile;
        marked.assign(static_cast<std::size_t>(columns) * rows, 0);
    }
    // Marks the tiles touching `r` (pixels).
    void Mark(const SDL_Rect& r) {
        if (r.w <= 0 || r.h <= 0) return;
        const int tx0 = std::max(0, r.x / size), tx1 = std::min(columns - 1, (r.x + r.w - 1) / size);
        const int ty0 = std::max(0, r.y / size), ty1 = std::min(rows - 1, (r.y + r.h - 1) / size);
        for (int ty = ty0; ty <= ty1; ++ty)
            for (int tx = tx0; tx <= tx1; ++tx)
                marked[static_cast<std::size_t>(ty) * columns + tx] = 1;
    }
    bool any() const { return std::find(marked.begin(), marked.end(), 1) != marked.end(); }
    bool at(int tx, int ty) const { return marked[static_cast<std::size_t>(ty) * columns + tx] != 0; }
    // The tiles blit `b` touches: columns [tx0, tx1] and rows [ty0, ty1] of the mask.
    void Covered(const BlitRecord& b, int& tx0, int& tx1, int& ty0, int& ty1) const {
        tx0 = std::max(0, b.x / size), tx1 = std::min(columns - 1, (b.x + b.src.w - 1) / size);
        ty0 = std::max(0, b.y / size), ty1 = std::min(rows - 1, (b.y + b.src.h - 1) / size);
    }
    // fn(first, end) for each run of marked tiles along tile row ty within columns [tx0, tx1].
    template <class F> void Runs(int ty, int tx0, int tx1, F&& fn) const {
        for (int tx = tx0; tx <= tx1;) {
            if (!at(tx, ty)) {
                ++tx;
                continue;
            }
            int end = tx;
            while (end <= tx1 && at(end, ty))
                ++end;
            fn(tx, end);
            tx = end;
        }
    }
};
// Blits `blits` in order as DirectBlit would, each clipped to the marked tiles of `only` when given.
// `opaque`: the caller knows every pixel drawn is opaque, so copying them is the same as blending.
// False (nothing drawn) when the target cannot be drawn directly.
bool DirectBlitAll(SDL_Renderer* r, const std::vector<BlitRecord>& blits, const TileMask* only,
                   bool opaque = false);

// What a frame draws on the screen, noted draw by draw (RenderDevice::probe) and not drawn: two frames
// whose notes agree draw the same picture. A draw of something that cannot be told apart from frame to
// frame (a texture of unknown content) marks the frame `unknown`: it is always drawn.
struct NotedDraw {
    uint64_t hash = 0;
    SDL_Rect bounds{0, 0, 0, 0}; // target pixels the draw may change (within the clip)
    char kind = 0;
};
struct FrameProbe {
    static constexpr uint64_t kSeed = 0x84222325cbf29ce4ull;
    bool unknown = false;
    uint64_t hash = kSeed;                   // the whole frame
    uint64_t drawing = kSeed;                // the draw being noted
    std::vector<NotedDraw>* draws = nullptr; // when given, each draw is noted in it too
    void Add(const void* data, std::size_t bytes);
    template <class T> void Add(const T& value) { Add(&value, sizeof value); }
    // The texture's content id (unknown when it has none).
    void AddTexture(SDL_Texture* tex);
};
// With a probe: ends the note of a draw of `kind` on the current target (the caller added the draw's
// own values first) with its target and clip, and answers true: the draw is to be skipped. `bounds`:
// the target pixels it may change (null: all of them).
bool ProbeSkips(SDL_Renderer* r, char kind, const SDL_Rect* bounds = nullptr);
// The bounding box of points (pixels), grown by `margin` pixels.
SDL_Rect BoundsOf(const Vector2* points, int count, int margin = 2);

inline uint32_t Pack(Color32 c) {
    return (uint32_t(c.r) << 24) | (uint32_t(c.g) << 16) | (uint32_t(c.b) << 8) | c.a;
}

} // namespace draw

} // namespace engine
