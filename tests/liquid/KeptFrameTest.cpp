// The metaball shader keeps each material's last frame and shades again only the cells near effect
// texels that changed. These scripted scenes of moving, merging and leaving blobs check every frame of
// the kept path against a full shading of the same frame, pixel for pixel, in each style that keeps
// frames, and that what a blob leaves behind is cleared.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/render/Material.h"
#include "engine/render/PixelImage.h"
#include "engine/render/Texture.h"
#include "liquid/MetaballShader.h"

using namespace engine;
using Brimflow::MetaballShader;

namespace {

constexpr int kW = 96, kH = 128;

struct Blob {
    float x, y, r;
    Color c;
};

struct Case {
    const char* name;
    std::vector<float> styles; // per emitter; a single entry with `multi` false: the scene's style
    bool multi;
    float gloss;
    bool flip;
};

void PrintTo(const Case& c, std::ostream* os) {
    *os << c.name;
}

class KeptFrameTest : public ::testing::TestWithParam<Case> {
protected:
    void SetUp() override {
        MetaballShader::ForgetKeptFrames();
        MetaballShader::reuseUnchangedTiles = true;
        const Case& c = GetParam();
        material = std::make_shared<Material>(MetaballShader::Get());
        fx = std::make_shared<Texture2D>(kW, kH);
        material->SetTexture("_MainTex", fx);
        material->SetFloat("isGammaColor", 1);
        material->SetFloat("useMultipleStylesPerScene", c.multi ? 1.0f : 0.0f);
        material->SetFloat("_toon", c.multi ? 0.0f : c.styles[0]);
        material->SetFloat("_FlipTex", c.flip ? 1.0f : 0.0f);
        std::vector<Color> fills{kBlue, kRed}, strokes{kLightBlue, kLightBlue};
        std::vector<float> styles = c.multi ? c.styles : std::vector<float>{0, 0};
        fills.resize(10, Color(0, 0, 0, 1));
        strokes.resize(10, Color(0, 0, 0, 1));
        styles.resize(10, -1.0f);
        material->SetColorArray("_colors", fills);
        material->SetColorArray("_fresnels", strokes);
        material->SetFloatArray("_styles", styles);
        material->SetFloatArray("_cutoffs", std::vector<float>(10, 0.2f));
        material->SetFloatArray("_multipliers", std::vector<float>(10, 0.3f));
        material->SetFloatArray("_glossOffset", std::vector<float>(10, c.gloss));
    }
    void TearDown() override {
        MetaballShader::reuseUnchangedTiles = true;
        MetaballShader::ForgetKeptFrames();
    }
    // The effect texture as the effect camera draws it: cleared, then each blob's soft disc blended on.
    void Draw(const std::vector<Blob>& blobs) {
        std::vector<Color> acc(static_cast<std::size_t>(kW) * kH, Color(0, 0, 0, 0));
        for (const Blob& b : blobs)
            for (int y = 0; y < kH; ++y)
                for (int x = 0; x < kW; ++x) {
                    const float d = std::hypot(x + 0.5f - b.x, y + 0.5f - b.y);
                    const float a = std::clamp((b.r - d) / 6.0f + 0.5f, 0.0f, 1.0f) * 0.6f;
                    if (a <= 0) continue;
                    Color& o = acc[static_cast<std::size_t>(y) * kW + x];
                    o = Color(b.c.r * a + o.r * (1 - a), b.c.g * a + o.g * (1 - a), b.c.b * a + o.b * (1 - a),
                              a + o.a * (1 - a));
                }
        for (int y = 0; y < kH; ++y)
            for (int x = 0; x < kW; ++x)
                fx->SetPixel(x, y, Color32::From(acc[static_cast<std::size_t>(y) * kW + x]));
    }
    void Shade(const RectInt& region, PixelImage& out) {
        out.Resize(region.width, region.height);
        ShaderPass p;
        p.material = material.get();
        p.gridWidth = kW;
        p.gridHeight = kH;
        p.region = region;
        p.output = out.view();
        MetaballShader::Shade(p);
    }
    // The kept path's frame, then a full shading of the same frame; they must be the same picture.
    void ExpectSameAsFullShading(const RectInt& region, const std::string& frame) {
        PixelImage kept, full;
        Shade(region, kept);
        MetaballShader::reuseUnchangedTiles = false;
        Shade(region, full);
        MetaballShader::reuseUnchangedTiles = true;
        int differing = 0, firstX = -1, firstY = -1;
        for (int y = 0; y < region.height; ++y)
            for (int x = 0; x < region.width; ++x)
                if (!(kept.at(x, y) == full.at(x, y)) && differing++ == 0) firstX = x, firstY = y;
        EXPECT_EQ(differing, 0) << frame << ": first at " << firstX << "," << firstY;
        last = std::move(kept);
    }

    static inline const Color kBlue{0.0f, 0.44f, 1.0f, 1.0f};
    static inline const Color kLightBlue{0.6f, 0.9f, 1.0f, 1.0f};
    static inline const Color kRed{0.95f, 0.2f, 0.3f, 1.0f};

    Engine engine;
    std::shared_ptr<Material> material;
    std::shared_ptr<Texture2D> fx;
    PixelImage last;
};

TEST_P(KeptFrameTest, EveryFrameOfMovingBlobsEqualsAFullShading) {
    const RectInt whole{0, 0, kW, kH};
    // A still pile of two colours, one blob sliding through it and out past the bottom, one drop
    // falling alone from the top, one touching the right edge.
    std::vector<Blob> pile;
    for (int i = 0; i < 6; ++i)
        pile.push_back({20.0f + i * 11.0f, 90.0f + (i % 2) * 6.0f, 9.0f, i < 3 ? kBlue : kRed});
    pile.push_back({93.0f, 60.0f, 7.0f, kRed});
    for (int f = 0; f < 24; ++f) {
        std::vector<Blob> blobs = pile;
        blobs.push_back({30.0f + f * 2.5f, 40.0f + f * 4.0f, 8.0f, kBlue});
        if (f < 12) blobs.push_back({70.0f, 4.0f + f * 3.0f, 5.0f, kRed});
        // Some frames nothing moves at all.
        if (f % 5 == 4) blobs = pile;
        Draw(blobs);
        ExpectSameAsFullShading(whole, "frame " + std::to_string(f));
    }
}

TEST_P(KeptFrameTest, AnAreaBlobsLeaveIsClearedOnTheNextFrame) {
    const RectInt whole{0, 0, kW, kH};
    Draw({{30, 30, 10, kBlue}, {70, 100, 10, kRed}});
    ExpectSameAsFullShading(whole, "both blobs");
    const int y = GetParam().flip ? kH - 1 - 30 : 30; // the grid reads the texture upside down
    ASSERT_GT(last.at(30, y).a, 200);
    Draw({{70, 100, 10, kRed}});
    ExpectSameAsFullShading(whole, "one left");
    for (int dy = -14; dy <= 14; ++dy)
        for (int dx = -14; dx <= 14; ++dx)
            ASSERT_EQ(last.at(30 + dx, y + dy).a, 0) << dx << "," << dy;
    Draw({});
    ExpectSameAsFullShading(whole, "all left");
    for (int yy = 0; yy < kH; ++yy)
        for (int x = 0; x < kW; ++x)
            ASSERT_EQ(last.at(x, yy), Color32(0, 0, 0, 0));
}

TEST_P(KeptFrameTest, ADrawnAreaThatGrowsOrShrinksEqualsAFullShading) {
    // The effect quad follows the drops' bounds: the shaded region changes between frames, and the
    // blur into clear cells stops at its edges.
    const std::vector<RectInt> regions{{8, 16, 80, 100}, {8, 16, 80, 100}, {0, 0, kW, kH},
                                       {9, 17, 61, 93},  {9, 17, 61, 93},  {0, 40, kW, 50}};
    for (std::size_t i = 0; i < regions.size(); ++i) {
        Draw({{30.0f + i, 50, 12, kBlue}, {62, 70.0f + i * 2, 11, kRed}});
        ExpectSameAsFullShading(regions[i], "region " + std::to_string(i));
    }
}

TEST_P(KeptFrameTest, AChangedLookIsShadedAgainEverywhere) {
    const RectInt whole{0, 0, kW, kH};
    Draw({{40, 60, 14, kBlue}, {60, 60, 14, kRed}});
    ExpectSameAsFullShading(whole, "first look");
    material->SetFloatArray("_cutoffs", std::vector<float>(10, 0.35f));
    ExpectSameAsFullShading(whole, "higher cut-off");
    std::vector<Color> fills{kRed, kBlue};
    fills.resize(10, Color(0, 0, 0, 1));
    material->SetColorArray("_colors", fills);
    ExpectSameAsFullShading(whole, "swapped colours");
}

INSTANTIATE_TEST_SUITE_P(Styles, KeptFrameTest,
                         ::testing::Values(Case{"Regular", {0}, false, 1.0f, false},
                                           Case{"Toon", {2}, false, 1.0f, false},
                                           Case{"Glossy", {3}, false, 1.0f, false},
                                           Case{"GlossyFarOffset", {3}, false, 2.5f, false},
                                           Case{"RegularAndToon", {0, 2}, true, 1.0f, false},
                                           Case{"GlossyFlipped", {3}, false, 1.0f, true}),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
