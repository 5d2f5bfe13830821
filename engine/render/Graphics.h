#pragma once
// Copies between render textures, optionally through a material's CPU shader.
#include "engine/render/PixelImage.h"
#include "engine/render/Shader.h"

namespace engine {

class Material;
class RenderTexture;
class Texture;

class Graphics {
public:
    // Copies `source` into `destination` (scaled to fit), replacing it.
    static void Blit(Texture& source, RenderTexture& destination);
    // Runs the material's shader over all of `destination` with "_MainTex" bound to `source` for the
    // pass, and combines the output with what `destination` holds by the shader's blend. A material
    // without a CPU shader draws `source` over `destination` with alpha blending.
    static void Blit(Texture& source, RenderTexture& destination, Material& material);
    // CPU blend of `src` over `dst` (same size) by `mode`.
    static void BlendPixels(const PixelView& src, const PixelView& dst, BlendMode mode);
};

} // namespace engine
