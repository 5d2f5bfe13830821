/*
 * Copies a texture into a render texture, either plainly or through a material's shader run on the
 * CPU. Both Blit overloads stretch the source over the whole destination. Plain copies try GpuCopy
 * first and fall back to ScaledBlend on CPU pixels when it answers false. A supported shader fills
 * a temporary image, which ScaledBlend then scales to the destination, with BlendPixels doing the
 * arithmetic for each blend mode.
 */
#include "engine/render/Graphics.h"

#include <SDL.h>

#include <algorithm>
#include <memory>

#include "engine/render/Material.h"
#include "engine/render/PixelImage.h"
#include "engine/render/RenderDevice.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Texture.h"

namespace engine {

namespace {
// Nearest-texel copy of src scaled onto dst, through `mode`.
void ScaledBlend(const PixelView& src, const PixelView& dst, BlendMode mode) {
    if (src.empty() || dst.empty()) return;
    if (src.width == dst.width && src.height == dst.height) {
        Graphics::BlendPixels(src, dst, mode);
        return;
    }
    // BlendPixels pairs pixels one to one, so the source is first resampled to the destination's
    // size.
    PixelImage tmp(dst.width, dst.height);
    for (int y = 0; y < dst.height; ++y) {
        // Integer division picks the source row: with 4 rows stretched to 8, destination row 5
        // reads row 5 * 4 / 8 = 2.
        const Color32* in = src.row(std::min(src.height - 1, y * src.height / dst.height));
        Color32* out = tmp.data() + static_cast<std::size_t>(y) * dst.width;
        for (int x = 0; x < dst.width; ++x)
            out[x] = in[std::min(src.width - 1, x * src.width / dst.width)];
    }
    Graphics::BlendPixels(tmp.view(), dst, mode);
}

// False means nothing was copied and the caller has to do it on the CPU.
bool GpuCopy(Texture& source, RenderTexture& destination, SDL_BlendMode blend) {
    SDL_Renderer* r = Device().sdl;
    if (!r) return false;
    SDL_Texture* src = source.DrawTexture();
    if (!src) return false;
    // Remembered before the switch, so that drawing under way on another target carries on there
    // afterwards.
    SDL_Texture* previous = SDL_GetRenderTarget(r);
    SDL_Texture* dst = destination.BeginRenderTarget();
    if (!dst) return false;
    SDL_SetRenderTarget(r, dst);
    SDL_RenderSetClipRect(r, nullptr);
    // Blend mode and modulation belong to the texture and last between draws, so a tint left by an
    // earlier draw is cleared here. The blend mode goes back to BLEND after the copy.
    SDL_SetTextureBlendMode(src, blend);
    SDL_SetTextureColorMod(src, 255, 255, 255);
    SDL_SetTextureAlphaMod(src, 255);
    SDL_RenderCopy(r, src, nullptr, nullptr);
    SDL_SetTextureBlendMode(src, SDL_BLENDMODE_BLEND);
    SDL_SetRenderTarget(r, previous);
    return true;
}
} // namespace

// Works on the top left area common to both views and does not scale.
void Graphics::BlendPixels(const PixelView& src, const PixelView& dst, BlendMode mode) {
    int w = std::min(src.width, dst.width), h = std::min(src.height, dst.height);
    for (int y = 0; y < h; ++y) {
        const Color32* s = src.row(y);
        Color32* d = dst.row(y);
        switch (mode) {
        case BlendMode::Opaque:
            std::copy_n(s, w, d);
            break;
        case BlendMode::Alpha:
            for (int x = 0; x < w; ++x) {
                unsigned a = s[x].a, ia = 255 - a;
                if (a == 255) {
                    d[x] = s[x];
                    continue;
                }
                if (a == 0) continue;
                // Adding 127 before dividing by 255 rounds to nearest. Source 200 at alpha 128
                // over 100 gives (25600 + 12700 + 127) / 255 = 150.
                d[x].r = static_cast<uint8_t>((s[x].r * a + d[x].r * ia + 127) / 255);
                d[x].g = static_cast<uint8_t>((s[x].g * a + d[x].g * ia + 127) / 255);
                d[x].b = static_cast<uint8_t>((s[x].b * a + d[x].b * ia + 127) / 255);
                // Coverage adds up: alpha 128 over an opaque 255 gives 128 + 127 = 255, so an
                // opaque target stays opaque.
                d[x].a = static_cast<uint8_t>(a + (d[x].a * ia + 127) / 255);
            }
            break;
        case BlendMode::Additive:
            for (int x = 0; x < w; ++x) {
                unsigned a = s[x].a;
                // Source alpha scales what is added and the sum stops at 255 instead of wrapping:
                // 200 + 100 becomes 255. The target's alpha is left as it was.
                d[x].r = static_cast<uint8_t>(std::min(255u, d[x].r + (s[x].r * a + 127) / 255));
                d[x].g = static_cast<uint8_t>(std::min(255u, d[x].g + (s[x].g * a + 127) / 255));
                d[x].b = static_cast<uint8_t>(std::min(255u, d[x].b + (s[x].b * a + 127) / 255));
            }
            break;
        case BlendMode::Multiply:
            for (int x = 0; x < w; ++x) {
                // White leaves the target unchanged and black clears its colour. Source alpha
                // plays no part, and the target keeps its own.
                d[x].r = static_cast<uint8_t>((d[x].r * s[x].r + 127) / 255);
                d[x].g = static_cast<uint8_t>((d[x].g * s[x].g + 127) / 255);
                d[x].b = static_cast<uint8_t>((d[x].b * s[x].b + 127) / 255);
            }
            break;
        }
    }
}

void Graphics::Blit(Texture& source, RenderTexture& destination) {
    if (GpuCopy(source, destination, SDL_BLENDMODE_NONE)) return;
    ScaledBlend(source.ReadPixels(), destination.WritablePixels(), BlendMode::Opaque);
}

void Graphics::Blit(Texture& source, RenderTexture& destination, Material& material) {
    const Shader* shader = material.shader.get();
    // Without a usable shader the source is simply alpha blended over the destination.
    if (!shader || !shader->isSupported()) {
        if (GpuCopy(source, destination, SDL_BLENDMODE_BLEND)) return;
        ScaledBlend(source.ReadPixels(), destination.WritablePixels(), BlendMode::Alpha);
        return;
    }
    // Bind the source for this pass without taking ownership of it.
    std::shared_ptr<Texture> previous = material.GetTexture("_MainTex");
    // The empty deleter keeps the material from destroying the caller's texture. The earlier
    // binding must be put back before returning, as this pointer does not keep the source alive.
    material.SetTexture("_MainTex", std::shared_ptr<Texture>(&source, [](Texture*) {}));
    int gw = destination.width(), gh = destination.height();
    // A shader that names a grid texture runs once per texel of it instead of per destination
    // pixel. With a 64x64 grid and a 512x512 destination, each result covers 8x8 pixels.
    if (!shader->gridTexture.empty())
        if (Texture* t = material.FindTexture(shader->gridTexture); t && t->width() > 0 && t->height() > 0) {
            gw = t->width();
            gh = t->height();
        }
    PixelImage out(gw, gh);
    ShaderPass p;
    p.material = &material;
    p.gridWidth = gw;
    p.gridHeight = gh;
    p.region = {0, 0, gw, gh};
    p.output = out.view();
    // Stays the destination's real size even when the grid is smaller.
    p.viewPixelWidth = destination.width();
    p.viewPixelHeight = destination.height();
    shader->function(p);
    material.SetTexture("_MainTex", previous);
    // The shader only wrote to `out`; its blend mode takes effect here, against the destination's
    // current pixels.
    ScaledBlend(out.view(), destination.WritablePixels(), shader->blend);
}

} // namespace engine
