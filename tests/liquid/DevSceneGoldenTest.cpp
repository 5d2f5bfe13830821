// The development scene in each style against its golden screenshot: liquid in the glass, drawn through
// the effect rig and the metaball shader. The golden pictures start from the scene's settled layout with
// the physics held, so they show the drawing alone; a poured run checks the whole chain with pinned
// checks that hold whatever the physics does. The comparison allows small differences; the pinned
// checks come first.
//
// BRIMFUL_UPDATE_GOLDEN=1 rewrites the golden images from this run.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "LiquidDevScene.h"
#include "engine/core/Debug.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneManager.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/Physics2D.h"
#include "engine/render/Camera.h"
#include "engine/render/PixelImage.h"
#include "engine/render/Renderer.h"
#include "liquid/MetaballParticleClass.h"
#include "liquid/MetaballShader.h"
#include "support/RenderedImages.h"

using namespace engine;
using Style = Brimflow::Brimflow_Spawner::EnumTypes;

namespace {

const char* StyleName(Style s) {
    static const char* names[] = {"regular", "refracting", "toon", "glossy", "refract_glossy"};
    return names[static_cast<int>(s)];
}

class DevSceneTest : public test_support::HeadlessRenderTest {
protected:
    void SetUp() override {
        HeadlessRenderTest::SetUp();
        Debug::SetEchoToStderr(false);
        InitDevice(540, 960);
    }
    // Three colours: 900 drops settled in place with the physics held, or 450 poured and settled.
    void Run(Style style, bool settled, int frames, PixelImage& shot) {
        app::LiquidDevOptions o;
        o.style = style;
        o.colours = 3;
        o.totalDrops = settled ? 900 : 450;
        o.startSettled = settled;
        if (settled) Physics2D::setSimulationMode(SimulationMode2D::Script);
        SceneManager::SetBuildList({{app::kLiquidDevSceneName}});
        SceneManager::RegisterBuilder(app::kLiquidDevSceneName,
                                      [o](Scene& s) { app::BuildLiquidDevScene(s, o); });
        ASSERT_NE(SceneManager::LoadScene(app::kLiquidDevSceneName), nullptr);
        engine->RunFrames(frames);
        ASSERT_TRUE(renderer->ReadScreen(shot));
    }
    // The scene with its backdrop and glass art switched off: the liquid over the camera's plain
    // backdrop colour, so every edge of it is an edge against one known colour.
    void LoadBare(const app::LiquidDevOptions& o) {
        SceneManager::SetBuildList({{app::kLiquidDevSceneName}});
        SceneManager::RegisterBuilder(app::kLiquidDevSceneName,
                                      [o](Scene& s) { app::BuildLiquidDevScene(s, o); });
        ASSERT_NE(SceneManager::LoadScene(app::kLiquidDevSceneName), nullptr);
        for (const char* art : {"Backdrop", "Glass"})
            if (SceneObject* a = SceneObject::Find(art)) a->SetActive(false);
    }
    static bool IsPlainBackdrop(Color32 p) {
        return test_support::ColourDistance(p, Color32::From(Color::FromBytes(0xfb, 0xd3, 0xb0))) <= 12;
    }
    // Share of sampled pixels of a screen area that differ from the backdrop.
    static double WetShare(const PixelImage& shot, int x0, int y0, int x1, int y1) {
        const Color32 backdrop[2] = {Color32::From(Color::FromBytes(0xfb, 0xd3, 0xb0)),
                                     Color32::From(Color::FromBytes(0xfd, 0xe3, 0xcc))};
        int wet = 0, total = 0;
        for (int y = y0; y < y1; y += 4)
            for (int x = x0; x < x1; x += 4) {
                ++total;
                const Color32 p = shot.at(x, y);
                bool dry = false;
                for (const Color32& b : backdrop)
                    dry |= test_support::ColourDistance(p, b) <= 40;
                wet += !dry;
            }
        return total ? static_cast<double>(wet) / total : 0.0;
    }
};

class DevSceneGoldenTest : public DevSceneTest, public ::testing::WithParamInterface<Style> {};

} // namespace

TEST_P(DevSceneGoldenTest, LiquidInTheGlassLooksAsItsGolden) {
    const Style style = GetParam();
    PixelImage shot;
    Run(style, true, 6, shot);
    ASSERT_EQ(shot.width(), 540);
    const std::string name = StyleName(style);
    const std::string out = test_support::OutputPath("liquid-" + name + ".png");
    renderer->SaveScreenshot(out);

    // Pinned: the glass's lower middle holds liquid, the air above the rim holds none.
    EXPECT_GT(WetShare(shot, 200, 680, 340, 780), 0.95) << name;
    EXPECT_LT(WetShare(shot, 200, 300, 340, 360), 0.05) << name;

    const std::string golden = test_support::SourcePath("tests/liquid/golden/" + name + ".png");
    if (test_support::GoldenUpdateRequested()) {
        ASSERT_TRUE(renderer->SaveScreenshot(golden));
        return;
    }
    PixelImage expected;
    ASSERT_TRUE(test_support::LoadPng(golden, expected)) << golden;
    ASSERT_EQ(expected.width(), shot.width());
    ASSERT_EQ(expected.height(), shot.height());
    // Share of pixels whose largest channel difference exceeds 40.
    EXPECT_LT(test_support::Compare(shot, expected, 40).shareOver, 0.01) << "see " << out;
}

INSTANTIATE_TEST_SUITE_P(Styles, DevSceneGoldenTest,
                         ::testing::Values(Style::Regular, Style::Refracting, Style::Toon, Style::Glossy,
                                           Style::Refract_Glossy),
                         [](const auto& info) { return std::string(StyleName(info.param)); });

// The shader shades again only the cells near changed drops and keeps the rest from the last frame:
// while the liquid pours, splashes and settles, and after the cameras zoom out as the buffet's do, each
// frame must be the picture a full shading of the same frame gives, pixel for pixel. The same frame
// is drawn twice, kept and then in full, before the scene moves on.
class DevSceneKeptFrameTest : public DevSceneTest, public ::testing::WithParamInterface<Style> {
protected:
    void TearDown() override {
        Brimflow::MetaballShader::reuseUnchangedTiles = true;
        DevSceneTest::TearDown();
    }
};

TEST_P(DevSceneKeptFrameTest, EachFrameEqualsAFullShadingWhileDropsPourAndTheCamerasZoom) {
    app::LiquidDevOptions o;
    o.style = GetParam();
    o.colours = 3;
    o.totalDrops = 300;
    LoadBare(o);
    int checked = 0;
    for (int f = 1; f <= 150; ++f) {
        if (f == 90)
            for (const char* name : {"Main Camera", "0-BGCamera", "1-EffectCamera"})
                if (SceneObject* c = SceneObject::Find(name))
                    c->GetComponent<Camera>()->orthographicSize = 6.75f;
        engine->Step();
        if (f % 15 != 0 && f != 91) continue;
        PixelImage kept, full;
        ASSERT_TRUE(renderer->ReadScreen(kept));
        Brimflow::MetaballShader::reuseUnchangedTiles = false;
        renderer->OnRender();
        Brimflow::MetaballShader::reuseUnchangedTiles = true;
        ASSERT_TRUE(renderer->ReadScreen(full));
        ASSERT_EQ(kept.width(), full.width());
        int differing = 0;
        for (int y = 0; y < kept.height(); ++y)
            for (int x = 0; x < kept.width(); ++x)
                differing += !(kept.at(x, y) == full.at(x, y));
        EXPECT_EQ(differing, 0) << StyleName(GetParam()) << " frame " << f;
        ++checked;
    }
    EXPECT_EQ(checked, 11);
}

INSTANTIATE_TEST_SUITE_P(Styles, DevSceneKeptFrameTest,
                         ::testing::Values(Style::Regular, Style::Toon, Style::Glossy, Style::Refract_Glossy),
                         [](const auto& info) { return std::string(StyleName(info.param)); });

TEST_F(DevSceneTest, PouredLiquidSettlesInTheGlassWithoutLosingADrop) {
    PixelImage shot;
    Run(Style::Regular, false, 300, shot);
    renderer->SaveScreenshot(test_support::OutputPath("liquid-poured.png"));
    int inUse = 0, inGlass = 0;
    for (auto* e : FindObjectsOfType<Brimflow::Brimflow_Spawner>())
        for (const auto& d : e->WaterDropsObjects)
            if (d && d->Active()) {
                ++inUse;
                Vector3 p = d->transform()->position();
                inGlass += p.x > -1.4f && p.x < 1.4f && p.y > -3.35f && p.y < -1.5f;
            }
    EXPECT_EQ(inUse, 450);
    EXPECT_EQ(inGlass, 450);
    EXPECT_GT(WetShare(shot, 200, 720, 340, 780), 0.95);
    EXPECT_LT(WetShare(shot, 200, 300, 340, 360), 0.05);
}

// The edges of the liquid, left and right alike: a half-pixel error in drawing the drops or filtering
// the shader's output shows as a picture that is not its own mirror image, or as a dark fringe along
// one side.

TEST_F(DevSceneTest, DropsLaidOutAsAMirrorImageGiveAMirrorImagePicture) {
    app::LiquidDevOptions o;
    o.colours = 1;
    o.totalDrops = 200;
    o.startSettled = true;
    Physics2D::setSimulationMode(SimulationMode2D::Script);
    LoadBare(o);
    engine->RunFrames(1); // the scene lays its drops out on its first frame
    auto emitters = FindObjectsOfType<Brimflow::Brimflow_Spawner>();
    ASSERT_EQ(emitters.size(), 1u);
    const auto& drops = emitters[0]->WaterDropsObjects;
    // Pairs of drops at (x, y) and (-x, y), in rows of clusters that overlap and merge.
    for (std::size_t i = 0; i < drops.size(); ++i) {
        const int k = static_cast<int>(i / 2);
        const float x = 0.2f + 0.0371f * static_cast<float>(k % 37) + 0.5f * static_cast<float>((k / 37) % 2);
        const float y = -2.0f + 0.9f * static_cast<float>(k / 37) + 0.013f * static_cast<float>(k % 7);
        drops[i]->transform()->setPosition({i % 2 ? -x : x, y, 0});
        drops[i]->setActive(true);
    }
    engine->RunFrames(4);
    PixelImage shot;
    ASSERT_TRUE(renderer->ReadScreen(shot));
    renderer->SaveScreenshot(test_support::OutputPath("liquid-mirrored.png"));
    const test_support::ImageDifference d = test_support::CompareWithMirror(shot, 24);
    EXPECT_EQ(d.shareOver, 0.0) << "see liquid-mirrored.png";
    EXPECT_LT(d.mean, 0.05);
}

class DevSceneFringeTest : public DevSceneTest, public ::testing::WithParamInterface<Style> {};

TEST_P(DevSceneFringeTest, PouredLiquidHasNoDarkFringeOnEitherSide) {
    // Three streams poured for a second and a half: drops, their trails and the pile at the bottom.
    const Style style = GetParam();
    app::LiquidDevOptions o;
    o.style = style;
    o.colours = 3;
    o.totalDrops = 450;
    LoadBare(o);
    engine->RunFrames(90);
    PixelImage shot;
    ASSERT_TRUE(renderer->ReadScreen(shot));
    const std::string name = std::string("liquid-fringe-") + StyleName(style) + ".png";
    renderer->SaveScreenshot(test_support::OutputPath(name));
    const test_support::EdgeFringes f = test_support::CountDarkFringes(shot, IsPlainBackdrop);
    ASSERT_GT(f.leftEdges, 500);
    ASSERT_GT(f.rightEdges, 500);
    EXPECT_LT(f.darkLeft, f.leftEdges / 50) << "see " << name;
    EXPECT_LT(f.darkRight, f.rightEdges / 50) << "see " << name;
}

// The styles whose look is the same on both sides (Toon shades its right-hand side and the glossy
// styles their lower right on purpose).
INSTANTIATE_TEST_SUITE_P(SymmetricStyles, DevSceneFringeTest,
                         ::testing::Values(Style::Regular, Style::Refracting),
                         [](const auto& info) { return std::string(StyleName(info.param)); });
