#pragma once
// The metaball shader of the liquid: a CPU shader over the effect texture's texel grid.
//
// The effect camera has rendered every drop as a soft round sprite into the effect texture ("_MainTex"
// or "_EffectTex"): where drops overlap their alphas merge, so thresholding the alpha at an emitter's
// cut-off turns the drops into smooth blobs with a crisp edge. Each pixel finds its emitter by colour
// (nearest entry of "_colors"; the style registry keeps those colours apart) and is drawn in that
// emitter's style:
//   Regular        fill with an outline in the stroke ("_fresnels") colour;
//   Refracting     the background ("_BackgroundTex") seen through the liquid, magnified ("_lens") and
//                  gently moving ("_mags", "_speeds"), tinted by the fill ("_multipliers");
//   Toon           flat colour bands with a dark outline;
//   Glossy         fill with a highlight whose place follows "_glossOffset";
//   Refract_Glossy both.
// The pixel's colour is the merged colour of the drops under it, so blobs of different emitters blend
// where they meet instead of showing a seam. "_toon" gives the style when "useMultipleStylesPerScene"
// is 0; "isGammaColor" 0 means the array colours are linear; "_FlipTex" 1 reads the effect texture
// upside down.
#include <memory>

#include "engine/render/Shader.h"

namespace Brimflow {

class MetaballShader {
public:
    static constexpr const char* kName = "Brimflow/Metaball";

    // The shared shader (made and registered on first use).
    static std::shared_ptr<engine::Shader> Get();
    // The shader function itself.
    static void Shade(engine::ShaderPass& pass);

    // Frames are kept per material: cells whose effect texels (within the styles' reach) have not
    // changed since the last frame keep their colour instead of being shaded again. Off: every frame is
    // shaded in full (the reference the kept frames are checked against).
    static bool reuseUnchangedTiles;
    static void ForgetKeptFrames();
};

} // namespace Brimflow
