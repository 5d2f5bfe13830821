/*
 * Draws an image element as a full quad, a cut quad or a triangle fan, in the element's local
 * space. DrawGraphic fits the rect with drawRect, then asks the sprite for an image at the pixel
 * size needed, or uses plain colour without a sprite. Straight fills cut the rect and its texture
 * range by the same fraction. Radial fills take centre and angles from RadialSetup and edge points
 * from BoxPoint, both working in a 0 to 1 box with y up.
 */
#include "engine/ui/Image.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/render/RenderDevice.h"
#include "engine/render/Sprite.h"

namespace engine {

namespace {

struct Radial {
    float cx, cy; // centre, normalised
    float start;  // first edge, degrees
    float sweep;  // full extent, degrees (signed: negative runs clockwise)
};

Radial RadialSetup(Image::FillMethod m, int origin, bool clockwise) {
    // Keeps the table lookups below in range for any origin.
    origin = std::clamp(origin, 0, 3);
    if (m == Image::FillMethod::Radial360) {
        static const float starts[4] = {-90, 0, 90, 180}; // bottom, right, top, left
        return {0.5f, 0.5f, starts[origin], clockwise ? -360.0f : 360.0f};
    }
    struct Range {
        float cx, cy, lo, hi;
    };
    // One row per corner: bottom left, top left, top right, bottom right, each with the quarter
    // turn that faces into the box. The half-turn table goes by edge middles: bottom, left, top,
    // right.
    static const Range r90[4] = {{0, 0, 0, 90}, {0, 1, -90, 0}, {1, 1, 180, 270}, {1, 0, 90, 180}};
    static const Range r180[4] = {
        {0.5f, 0, 0, 180}, {0, 0.5f, -90, 90}, {0.5f, 1, 180, 360}, {1, 0.5f, 90, 270}};
    const Range& r = m == Image::FillMethod::Radial90 ? r90[origin] : r180[origin];
    float span = r.hi - r.lo;
    // Clockwise starts at the high edge and runs down: the bottom left corner gives start 90 and
    // sweep -90, so half a fill covers 90 to 45 degrees.
    return clockwise ? Radial{r.cx, r.cy, r.hi, -span} : Radial{r.cx, r.cy, r.lo, span};
}

// Follows a ray from the centre to the first box edge it meets, which is the smallest t. From
// (0.5, 0.5) at 45 degrees, t is 0.5 / 0.707 = 0.707 and the point is (1, 1).
Vector2 BoxPoint(float cx, float cy, float deg) {
    float a = deg * Mathf::Deg2Rad;
    float dx = std::cos(a), dy = std::sin(a);
    float t = 1e9f;
    // The tolerance matters: rounding can make the cosine of 90 degrees slightly negative, and
    // with cx = 0 the left edge would then give t = 0 and pull the point back to the centre.
    if (dx > 1e-6f) t = std::min(t, (1 - cx) / dx);
    if (dx < -1e-6f) t = std::min(t, -cx / dx);
    if (dy > 1e-6f) t = std::min(t, (1 - cy) / dy);
    if (dy < -1e-6f) t = std::min(t, -cy / dy);
    if (t > 1e8f) t = 0;
    return {cx + dx * t, cy + dy * t};
}

} // namespace

Rect Image::drawRect(const Rect& r) const {
    if (!preserveAspect || !sprite || r.width <= 0 || r.height <= 0) return r;
    Rect sr = sprite->rect();
    if (sr.width <= 0 || sr.height <= 0) return r;
    float aspect = sr.width / sr.height;
    float w = r.width, h = r.height;
    // A square sprite in a 200 x 100 rect: 2 > 1, so the width becomes 100, centred with 50 free
    // on each side.
    if (w / h > aspect)
        w = h * aspect;
    else
        h = w / aspect;
    return {r.x + (r.width - w) * 0.5f, r.y + (r.height - h) * 0.5f, w, h};
}

void Image::DrawGraphic(const UIDrawContext& ctx) {
    Rect r = drawRect(ctx.rect);
    if (r.width <= 0 || r.height <= 0) return;
    Color c = DrawColor(ctx.alpha);
    if (c.a <= 0) return;
    draw::DrawImage img;
    if (sprite) {
        img = sprite->Image(r.width * ctx.pixelsPerUnit, r.height * ctx.pixelsPerUnit, Color32::From(c));
        if (!img) return;
        // The colour is already in the image, so applying it again would tint twice.
        if (img.tinted) c = Color::white();
    }
    SDL_Texture* tex = img.texture;
    const int* src = img.src;
    auto quad = [&](float x0, float y0, float x1, float y1, float u0, float v0, float u1, float v1) {
        if (tex)
            draw::ImageQuad(ctx.sdl, img, ctx.toPixels, x0, y0, x1, y1, c, u0, v0, u1, v1);
        else
            draw::SolidQuad(ctx.sdl, ctx.toPixels, x0, y0, x1, y1, c);
    };
    float f = fillAmount_;
    // A full fill is one quad whatever the method, so the code further down sees only amounts
    // between 0 and 1.
    if (type != Type::Filled || f >= 1.0f) {
        quad(r.x, r.y, r.xMax(), r.yMax(), 0, 0, 1, 1);
        return;
    }
    if (f <= 0.0f) return;
    if (fillMethod == FillMethod::Horizontal) {
        // The texture range shrinks with the quad, so the picture is uncovered and not squeezed:
        // at 0.25 of a 200 wide rect, the last 50 units show u from 0.75 to 1.
        if (fillOrigin == 1)
            quad(r.xMax() - r.width * f, r.y, r.xMax(), r.yMax(), 1 - f, 0, 1, 1);
        else
            quad(r.x, r.y, r.x + r.width * f, r.yMax(), 0, 0, f, 1);
        return;
    }
    if (fillMethod == FillMethod::Vertical) {
        if (fillOrigin == 1)
            quad(r.x, r.yMax() - r.height * f, r.xMax(), r.yMax(), 0, 1 - f, 1, 1);
        else
            quad(r.x, r.y, r.xMax(), r.y + r.height * f, 0, 0, 1, f);
        return;
    }
    // Radial: a fan from the centre along the rect's edge, corners included.
    Radial rd = RadialSetup(fillMethod, fillOrigin, fillClockwise);
    float end = rd.start + rd.sweep * f;
    std::vector<float> angles;
    const float step = 6.0f;
    // Steps of at most 6 degrees: a quarter of a full circle is 90 / 6 = 15 steps, so 16 angles.
    int n = std::max(1, static_cast<int>(std::ceil(std::fabs(rd.sweep * f) / step)));
    for (int i = 0; i <= n; ++i)
        angles.push_back(rd.start + (end - rd.start) * i / n);
    const Vector2 corners[4] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
    float lo = std::min(rd.start, end), hi = std::max(rd.start, end);
    for (const Vector2& k : corners) {
        // A corner that is itself the centre has no direction.
        if (std::fabs(k.x - rd.cx) < 1e-6f && std::fabs(k.y - rd.cy) < 1e-6f) continue;
        float a = std::atan2(k.y - rd.cy, k.x - rd.cx) * Mathf::Rad2Deg;
        // atan2 answers within -180 to 180, but the sweep may lie beyond that, so whole turns are
        // tried. Seen from the middle, the bottom left corner is at -135, which a counterclockwise
        // fill from the top reaches as 225. Without the corner points the fan would cut the
        // corners off.
        for (float turn = -720; turn <= 720; turn += 360)
            if (a + turn > lo && a + turn < hi) angles.push_back(a + turn);
    }
    // The corners were added last; the fan needs neighbours in angle order.
    std::sort(angles.begin(), angles.end());
    SDL_Color col = draw::ToSDL(c);
    int tw = 1, th = 1;
    if (tex) SDL_QueryTexture(tex, nullptr, nullptr, &tw, &th);
    // Maps a box point to its pixel position and texture coordinate; v is flipped because texture
    // rows run downwards.
    auto vert = [&](Vector2 uv) {
        Vector2 p = ctx.toPixels.Apply({r.x + uv.x * r.width, r.y + uv.y * r.height});
        SDL_FPoint t{(src[0] + uv.x * src[2]) / tw, (src[1] + (1 - uv.y) * src[3]) / th};
        return SDL_Vertex{{p.x, p.y}, col, t};
    };
    std::vector<SDL_Vertex> verts;
    std::vector<int> idx;
    verts.push_back(vert({rd.cx, rd.cy}));
    for (float a : angles)
        verts.push_back(vert(BoxPoint(rd.cx, rd.cy, a)));
    // Vertex 0 is the centre, and each pair of neighbouring edge points closes one triangle with
    // it.
    for (int i = 1; i + 1 < static_cast<int>(verts.size()); ++i)
        idx.insert(idx.end(), {0, i, i + 1});
    SDL_SetRenderDrawBlendMode(ctx.sdl, SDL_BLENDMODE_BLEND);
    draw::Triangles(ctx.sdl, tex, verts, idx, img.surface);
}

} // namespace engine
