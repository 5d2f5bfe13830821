// The metaball shader on small hand-made effect textures: the cut-off, the emitter found by colour, the
// styles' outlines and bands, blended colours, refraction of the background, flipping and colour space.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/render/Material.h"
#include "engine/render/PixelImage.h"
#include "engine/render/Texture.h"
#include "liquid/MetaballShader.h"

using namespace engine;
using Brimflow::MetaballShader;

namespace {

constexpr int kSize = 48;

class MetaballShaderTest : public ::testing::Test {
protected:
    MetaballShaderTest() {
        material = std::make_shared<Material>(MetaballShader::Get());
        fx = std::make_shared<Texture2D>(kSize, kSize);
        material->SetTexture("_MainTex", fx);
        material->SetFloat("isGammaColor", 1);
        material->SetFloat("useMultipleStylesPerScene", 1);
    }
    // Slots as the style registry sends them: colours, cut-offs, styles and multipliers; the rest
    // filled as it fills unused entries.
    void Slots(std::vector<Color> fills, std::vector<Color> strokes, std::vector<float> styles) {
        fills.resize(10, Color(0, 0, 0, 1));
        strokes.resize(10, Color(0, 0, 0, 1));
        styles.resize(10, -1.0f);
        material->SetColorArray("_colors", fills);
        material->SetColorArray("_fresnels", strokes);
        material->SetFloatArray("_styles", styles);
        material->SetFloatArray("_cutoffs", std::vector<float>(10, 0.2f));
        material->SetFloatArray("_multipliers", std::vector<float>(10, 0.3f));
        material->SetFloatArray("_lens", std::vector<float>(10, 1.2f));
        material->SetFloatArray("_mags", std::vector<float>(10, 0.0f));
        material->SetFloatArray("_speeds", std::vector<float>(10, 0.0f));
        material->SetFloatArray("_glossOffset", std::vector<float>(10, 1.0f));
    }
    // A round blob of `c` centred at (cx, cy) with radius r: alpha 1 inside, falling to 0 over 3 texels.
    void Blob(float cx, float cy, float r, Color c) {
        for (int y = 0; y < kSize; ++y)
            for (int x = 0; x < kSize; ++x) {
                float d = std::hypot(x + 0.5f - cx, y + 0.5f - cy);
                float a = std::clamp((r - d) / 3.0f + 0.5f, 0.0f, 1.0f);
                if (a <= 0) continue;
                fx->SetPixel(x, y, Color32::From(Color(c.r * a, c.g * a, c.b * a, a)));
            }
    }
    void Shade() {
        out.Resize(kSize, kSize);
        ShaderPass p;
        p.material = material.get();
        p.gridWidth = p.gridHeight = kSize;
        p.region = {0, 0, kSize, kSize};
        p.output = out.view();
        MetaballShader::Shade(p);
    }
    Color32 At(int x, int y) const { return out.at(x, y); }

    Engine engine;
    std::shared_ptr<Material> material;
    std::shared_ptr<Texture2D> fx;
    PixelImage out;
};

const Color kBlue{0.0f, 0.44f, 1.0f, 1.0f};
const Color kLightBlue{0.6f, 0.9f, 1.0f, 1.0f};
const Color kRed{0.95f, 0.2f, 0.3f, 1.0f};

} // namespace

TEST_F(MetaballShaderTest, RegularBlobsHaveACrispEdgeAtTheCutOffAndAnOutline) {
    Slots({kBlue}, {kLightBlue}, {0});
    Blob(24, 24, 12, kBlue);
    Shade();
    // Inside: the fill, opaque. Outside: nothing.
    EXPECT_EQ(At(24, 24), Color32::From(kBlue));
    EXPECT_EQ(At(2, 2).a, 0);
    EXPECT_EQ(At(24, 24 - 15).a, 0);
    // The edge is a step of a couple of texels, not the soft falloff of the drops.
    int partial = 0;
    for (int x = 24; x < kSize; ++x)
        partial += At(x, 24).a > 0 && At(x, 24).a < 255;
    EXPECT_LE(partial, 2);
    // Just inside the edge the stroke colour shows.
    const Color32 rim = At(24 + 11, 24);
    EXPECT_EQ(rim.a, 255);
    EXPECT_GT(rim.r, 100);
}

TEST_F(MetaballShaderTest, EachBlobTakesTheStyleOfTheEmitterOfItsColour) {
    Slots({kBlue, kRed}, {kLightBlue, Color(1, 0.7f, 0.7f, 1)}, {0, 2});
    Blob(12, 24, 9, kBlue);
    Blob(36, 24, 9, kRed);
    Shade();
    // The red blob is Toon: a dark outline. The blue one is Regular: a light one.
    const Color32 redRim = At(36 + 8, 24), blueRim = At(12 - 9, 24);
    EXPECT_LT(redRim.r, 80);
    EXPECT_GT(blueRim.r, 60);
    EXPECT_GT(blueRim.g, 150);

    // With one style for the scene, "_toon" decides for both.
    material->SetFloat("useMultipleStylesPerScene", 0);
    material->SetFloat("_toon", 2);
    Shade();
    EXPECT_LT(At(12 - 9, 24).g, 80);
}

TEST_F(MetaballShaderTest, WhereColoursMixTheBlobShowsTheMixNotASeam) {
    Slots({kBlue, kRed}, {kBlue, kRed}, {0, 0});
    const Color mix = Color::Lerp(kBlue, kRed, 0.5f);
    Blob(24, 24, 12, mix);
    Shade();
    const Color32 c = At(24, 24);
    EXPECT_NEAR(c.r, Color32::From(mix).r, 3);
    EXPECT_NEAR(c.b, Color32::From(mix).b, 3);
}

TEST_F(MetaballShaderTest, RefractingShowsTheBackgroundMagnifiedThroughTheLiquid) {
    Slots({kBlue}, {kLightBlue}, {1});
    material->SetFloatArray("_multipliers", std::vector<float>(10, 0.2f));
    auto bg = std::make_shared<Texture2D>(kSize, kSize);
    for (int y = 0; y < kSize; ++y)
        for (int x = 0; x < kSize; ++x)
            bg->SetPixel(x, y, (x / 4) % 2 ? Color32(255, 255, 0) : Color32(0, 0, 0));
    material->SetTexture("_BackgroundTex", bg);
    Blob(24, 24, 16, kBlue);
    Shade();
    // Stripes of the background show through: along a row inside the blob the brightness alternates.
    int brighter = 0, darker = 0;
    for (int x = 14; x < 34; ++x)
        (At(x, 24).r > 120 ? brighter : darker)++;
    EXPECT_GT(brighter, 3);
    EXPECT_GT(darker, 3);
    // Magnified: the stripes inside are wider than the background's 4 texels.
    int runs = 1;
    for (int x = 15; x < 34; ++x)
        runs += (At(x, 24).r > 120) != (At(x - 1, 24).r > 120);
    EXPECT_LT(runs, 6);
}

TEST_F(MetaballShaderTest, GlossyPutsAHighlightOnTheSideTheGlossOffsetPoints) {
    Slots({kBlue}, {kBlue}, {3});
    Blob(24, 24, 12, kBlue);
    Shade();
    // Up-left rim (texel rows grow downwards) against the down-right one.
    const Color32 upLeft = At(24 - 7, 24 - 7), downRight = At(24 + 7, 24 + 7);
    EXPECT_GT(upLeft.r, 150);
    EXPECT_LT(downRight.r, 60);
}

TEST_F(MetaballShaderTest, FlipReadsTheEffectTextureUpsideDown) {
    Slots({kBlue}, {kBlue}, {0});
    Blob(24, 10, 6, kBlue);
    material->SetFloat("_FlipTex", 1);
    Shade();
    EXPECT_EQ(At(24, 10).a, 0);
    EXPECT_EQ(At(24, kSize - 1 - 10).a, 255);
}

TEST_F(MetaballShaderTest, LinearArrayColoursAreShownInGamma) {
    const Color strokeLinear{0.2f, 0.2f, 0.2f, 1};
    Slots({kBlue}, {strokeLinear}, {0});
    material->SetFloatArray("_multipliers", std::vector<float>(10, 0.6f));
    Blob(24, 24, 12, kBlue);
    Shade();
    const int gammaRim = At(24 + 11, 24).r;
    material->SetFloat("isGammaColor", 0);
    Shade();
    EXPECT_GT(At(24 + 11, 24).r, gammaRim + 20);
}

TEST_F(MetaballShaderTest, ClearTexelsBesideTheLiquidCarryItsColourInEveryStyle) {
    // The output is scaled up with bilinear filtering, colour and alpha apart: a clear texel next to the
    // liquid lends its colour to the edge. Left black, it drew a dark fringe wherever the effect texture
    // went from covered to empty within a texel (drop trails, the drops' cut-off rims). Each clear texel
    // beside a drawn one must carry the colour of its most opaque neighbour.
    const char* names[] = {"Regular", "Refracting", "Toon", "Glossy", "Refract_Glossy"};
    for (int style = 0; style < 5; ++style) {
        Slots({kBlue}, {kLightBlue}, {static_cast<float>(style)});
        for (int y = 0; y < kSize; ++y)
            for (int x = 0; x < kSize; ++x)
                fx->SetPixel(x, y, Color32(0, 0, 0, 0));
        // A hard-edged disc and, apart from it, a strip one texel wide, as a trail leaves.
        for (int y = 0; y < kSize; ++y)
            for (int x = 0; x < kSize; ++x)
                if (std::hypot(x + 0.5f - 18.0f, y + 0.5f - 24.0f) < 10.0f || (x == 38 && y > 8 && y < 40))
                    fx->SetPixel(x, y, Color32::From(kBlue));
        Shade();
        int edges = 0, wrong = 0;
        for (int y = 0; y < kSize; ++y)
            for (int x = 0; x < kSize; ++x) {
                if (At(x, y).a != 0) continue;
                const Color32* best = nullptr;
                for (int dy = -1; dy <= 1; ++dy)
                    for (int dx = -1; dx <= 1; ++dx) {
                        const int nx = x + dx, ny = y + dy;
                        if (nx < 0 || ny < 0 || nx >= kSize || ny >= kSize) continue;
                        const Color32& n = out.at(nx, ny);
                        if (n.a > 0 && (!best || n.a > best->a)) best = &n;
                    }
                if (!best) continue;
                ++edges;
                const Color32 c = At(x, y);
                wrong += c.r != best->r || c.g != best->g || c.b != best->b;
            }
        EXPECT_GT(edges, 100) << names[style];
        EXPECT_EQ(wrong, 0) << names[style] << ": clear texels beside the liquid that are not its colour";
    }
}
