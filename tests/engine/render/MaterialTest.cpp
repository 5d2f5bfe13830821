// Material parameters and fixed-length arrays.
#include <gtest/gtest.h>

#include "engine/render/Material.h"
#include "engine/render/Texture.h"

using namespace engine;

namespace {

// Checks that a material's array parameter keeps the length of its first set while later sets
// overwrite only the leading entries that fit, and that single values are stored and found by
// name.
TEST(MaterialTest, ArraysKeepTheLengthOfTheirFirstSet) {
    Material m;
    std::vector<float> ten(10, -1.0f);
    ten[0] = 0.3f;
    m.SetFloatArray("_cutoffs", ten);
    m.SetFloatArray("_cutoffs", std::vector<float>(12, 2.0f)); // longer: cut to 10
    ASSERT_EQ(m.GetFloatArray("_cutoffs").size(), 10u);
    EXPECT_FLOAT_EQ(m.GetFloatArray("_cutoffs")[9], 2.0f);
    m.SetFloatArray("_cutoffs", {5.0f, 6.0f}); // shorter: only its own entries change
    EXPECT_FLOAT_EQ(m.GetFloatArray("_cutoffs")[1], 6.0f);
    EXPECT_FLOAT_EQ(m.GetFloatArray("_cutoffs")[2], 2.0f);
    m.SetColorArray("_colors", std::vector<Color>(10, Color(0, 0, 0, 1)));
    m.SetColorArray("_colors", {Color::red()});
    EXPECT_EQ(m.GetColorArray("_colors")[0], Color::red());
    EXPECT_EQ(m.GetColorArray("_colors")[1], Color(0, 0, 0, 1));
    EXPECT_TRUE(m.GetFloatArray("_missing").empty());
}

TEST(MaterialTest, NamedParametersAndCopies) {
    Material m;
    // Asked before anything is set, so the later true comes from SetFloat alone.
    EXPECT_FALSE(m.HasProperty("_toon"));
    m.SetFloat("_toon", 2);
    m.SetColor("_Color", Color::blue());
    auto tex = std::make_shared<Texture2D>(2, 2);
    m.SetTexture("_EffectTex", tex);
    EXPECT_TRUE(m.HasProperty("_toon"));
    // Stored as a float, read back as an int.
    EXPECT_EQ(m.GetInt("_toon"), 2);
    // This name was not set, so the caller's fallback comes back.
    EXPECT_FLOAT_EQ(m.GetFloat("isGammaColor", 7.0f), 7.0f);
    EXPECT_EQ(m.color(), Color::blue());
    EXPECT_EQ(m.GetTexture("_EffectTex"), tex);
    Material copy(m);
    // The copy has its own values but points to the same texture object.
    copy.SetFloat("_toon", 3);
    EXPECT_EQ(m.GetInt("_toon"), 2);
    EXPECT_EQ(copy.GetTexture("_EffectTex"), tex);
}

} // namespace
