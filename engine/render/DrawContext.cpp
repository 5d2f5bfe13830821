#include "engine/render/DrawContext.h"

#include <algorithm>
#include <cmath>

#include "engine/render/Shader.h"

namespace engine {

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
    p.tx = lin(wx, c3) + wx.w;
    p.ty = lin(wy, c3) + wy.w;
    return p;
}

namespace draw {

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

void TexturedQuad(SDL_Renderer* r, SDL_Texture* tex, const int src[4], const PixelAffine& m, float x0,
                  float y0, float x1, float y1, const Color& tint, float u0, float v0, float u1, float v1) {
    if (!r || !tex || tint.a <= 0.0f) return;
    SDL_Color col = ToSDL(tint);
    if (m.axisAligned()) {
        Vector2 p0 = m.Apply({x0, y0}), p1 = m.Apply({x1, y1});
        // Texture x grows with u; on screen, the u0 edge is p0.x.
        int sx = src[0] + static_cast<int>(std::lround(u0 * src[2]));
        int sw = static_cast<int>(std::lround((u1 - u0) * src[2]));
        // v counts up from the bottom of src; SDL rows count down from its top.
        int sy = src[1] + static_cast<int>(std::lround((1.0f - v1) * src[3]));
        int sh = static_cast<int>(std::lround((v1 - v0) * src[3]));
        if (sw <= 0 || sh <= 0) return;
        SDL_Rect s{sx, sy, sw, sh};
        SDL_FRect d{std::min(p0.x, p1.x), std::min(p0.y, p1.y), std::fabs(p1.x - p0.x),
                    std::fabs(p1.y - p0.y)};
        if (d.w <= 0 || d.h <= 0) return;
        // Within a pixel of the raster's own size: draw it unscaled (the blitter's fast path).
        if (std::fabs(d.w - sw) <= 1.0f && std::fabs(d.h - sh) <= 1.0f) {
            d.x = std::round(d.x);
            d.y = std::round(d.y);
            d.w = static_cast<float>(sw);
            d.h = static_cast<float>(sh);
        }
        int flip = SDL_FLIP_NONE;
        if (p1.x < p0.x) flip |= SDL_FLIP_HORIZONTAL;
        if (p1.y > p0.y) flip |= SDL_FLIP_VERTICAL; // v up mapped downwards: upside down
        SDL_SetTextureColorMod(tex, col.r, col.g, col.b);
        SDL_SetTextureAlphaMod(tex, col.a);
        if (flip == SDL_FLIP_NONE)
            SDL_RenderCopyF(r, tex, &s, &d);
        else
            SDL_RenderCopyExF(r, tex, &s, &d, 0.0, nullptr, static_cast<SDL_RendererFlip>(flip));
        return;
    }
    int tw = 1, th = 1;
    SDL_QueryTexture(tex, nullptr, nullptr, &tw, &th);
    auto uvAt = [&](float u, float v) {
        return SDL_FPoint{(src[0] + u * src[2]) / tw, (src[1] + (1.0f - v) * src[3]) / th};
    };
    auto vert = [&](float x, float y, float u, float v) {
        Vector2 p = m.Apply({x, y});
        return SDL_Vertex{{p.x, p.y}, col, uvAt(u, v)};
    };
    SDL_Vertex v[4] = {vert(x0, y0, u0, v0), vert(x1, y0, u1, v0), vert(x1, y1, u1, v1),
                       vert(x0, y1, u0, v1)};
    const int idx[6] = {0, 1, 2, 2, 3, 0};
    SDL_SetTextureColorMod(tex, 255, 255, 255);
    SDL_SetTextureAlphaMod(tex, 255);
    SDL_RenderGeometry(r, tex, v, 4, idx, 6);
}

void SolidQuad(SDL_Renderer* r, const PixelAffine& m, float x0, float y0, float x1, float y1,
               const Color& tint) {
    if (!r || tint.a <= 0.0f) return;
    SDL_Color col = ToSDL(tint);
    if (m.axisAligned()) {
        Vector2 p0 = m.Apply({x0, y0}), p1 = m.Apply({x1, y1});
        SDL_FRect d{std::min(p0.x, p1.x), std::min(p0.y, p1.y), std::fabs(p1.x - p0.x),
                    std::fabs(p1.y - p0.y)};
        SDL_SetRenderDrawBlendMode(r, SDL_BLENDMODE_BLEND);
        SDL_SetRenderDrawColor(r, col.r, col.g, col.b, col.a);
        SDL_RenderFillRectF(r, &d);
        return;
    }
    auto vert = [&](float x, float y) {
        Vector2 p = m.Apply({x, y});
        return SDL_Vertex{{p.x, p.y}, col, {0, 0}};
    };
    SDL_Vertex v[4] = {vert(x0, y0), vert(x1, y0), vert(x1, y1), vert(x0, y1)};
    const int idx[6] = {0, 1, 2, 2, 3, 0};
    SDL_RenderGeometry(r, nullptr, v, 4, idx, 6);
}

void Triangles(SDL_Renderer* r, SDL_Texture* tex, const std::vector<SDL_Vertex>& verts,
               const std::vector<int>& indices) {
    if (!r || verts.empty() || indices.size() < 3) return;
    if (tex) {
        SDL_SetTextureColorMod(tex, 255, 255, 255);
        SDL_SetTextureAlphaMod(tex, 255);
    }
    SDL_RenderGeometry(r, tex, verts.data(), static_cast<int>(verts.size()), indices.data(),
                       static_cast<int>(indices.size() / 3 * 3));
}

} // namespace draw
} // namespace engine
