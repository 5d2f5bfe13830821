// The development scene in each style against its golden screenshot: liquid in the glass, drawn through
// the effect rig and the metaball shader. The golden pictures start from the scene's settled layout with
// the physics held, so they show the drawing alone; a poured run checks the whole chain with pinned
// checks that hold whatever the physics does. The comparison allows small differences; the pinned
// checks come first.
//
// BRIMFUL_UPDATE_GOLDEN=1 rewrites the golden images from this run.
#include <gtest/gtest.h>

#include <SDL_image.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <string>

#include "LiquidDevScene.h"
#include "engine/core/Debug.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneManager.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/Physics2D.h"
#include "engine/render/PixelImage.h"
#include "engine/render/Renderer.h"
#include "liquid/MetaballParticleClass.h"

using namespace engine;
using Style = Brimflow::Brimflow_Spawner::EnumTypes;

namespace {

const char* StyleName(Style s) {
    static const char* names[] = {"regular", "refracting", "toon", "glossy", "refract_glossy"};
    return names[static_cast<int>(s)];
}

bool LoadPng(const std::string& path, PixelImage& out) {
    SDL_Surface* s = IMG_Load(path.c_str());
    if (!s) return false;
    SDL_Surface* c = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(s);
    if (!c) return false;
    out.Resize(c->w, c->h);
    for (int y = 0; y < c->h; ++y)
        std::memcpy(out.data() + static_cast<std::size_t>(y) * c->w,
                    static_cast<const uint8_t*>(c->pixels) + static_cast<std::size_t>(y) * c->pitch,
                    static_cast<std::size_t>(c->w) * 4);
    SDL_FreeSurface(c);
    return true;
}

// Share of pixels whose largest channel difference exceeds 40.
double ShareDifferent(const PixelImage& a, const PixelImage& b) {
    std::size_t over = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x) {
            const Color32 &p = a.at(x, y), &q = b.at(x, y);
            int d = std::max({std::abs(p.r - q.r), std::abs(p.g - q.g), std::abs(p.b - q.b)});
            over += d > 40;
        }
    return static_cast<double>(over) / (static_cast<double>(a.width()) * a.height());
}

class DevSceneTest : public ::testing::Test {
protected:
    void SetUp() override {
        Debug::SetEchoToStderr(false);
        renderer = &engine.Module<Renderer>();
        ASSERT_TRUE(renderer->Init(nullptr, 540, 960));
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
        engine.RunFrames(frames);
        ASSERT_TRUE(renderer->ReadScreen(shot));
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
                    dry |= std::max({std::abs(p.r - b.r), std::abs(p.g - b.g), std::abs(p.b - b.b)}) <= 40;
                wet += !dry;
            }
        return total ? static_cast<double>(wet) / total : 0.0;
    }
    Engine engine;
    Renderer* renderer = nullptr;
};

class DevSceneGoldenTest : public DevSceneTest, public ::testing::WithParamInterface<Style> {};

} // namespace

TEST_P(DevSceneGoldenTest, LiquidInTheGlassLooksAsItsGolden) {
    const Style style = GetParam();
    PixelImage shot;
    Run(style, true, 6, shot);
    ASSERT_EQ(shot.width(), 540);
    const std::string name = StyleName(style);
    const std::string out = std::string(BRIMFUL_TEST_BINARY_DIR) + "/liquid-" + name + ".png";
    renderer->SaveScreenshot(out);

    // Pinned: the glass's lower middle holds liquid, the air above the rim holds none.
    EXPECT_GT(WetShare(shot, 200, 680, 340, 780), 0.95) << name;
    EXPECT_LT(WetShare(shot, 200, 300, 340, 360), 0.05) << name;

    const std::string golden = std::string(BRIMFUL_SOURCE_DIR) + "/tests/liquid/golden/" + name + ".png";
    if (const char* u = std::getenv("BRIMFUL_UPDATE_GOLDEN"); u && std::string(u) == "1") {
        ASSERT_TRUE(renderer->SaveScreenshot(golden));
        return;
    }
    PixelImage expected;
    ASSERT_TRUE(LoadPng(golden, expected)) << golden;
    ASSERT_EQ(expected.width(), shot.width());
    ASSERT_EQ(expected.height(), shot.height());
    EXPECT_LT(ShareDifferent(shot, expected), 0.01) << "see " << out;
}

INSTANTIATE_TEST_SUITE_P(Styles, DevSceneGoldenTest,
                         ::testing::Values(Style::Regular, Style::Refracting, Style::Toon, Style::Glossy,
                                           Style::Refract_Glossy),
                         [](const auto& info) { return std::string(StyleName(info.param)); });

TEST_F(DevSceneTest, PouredLiquidSettlesInTheGlassWithoutLosingADrop) {
    PixelImage shot;
    Run(Style::Regular, false, 300, shot);
    renderer->SaveScreenshot(std::string(BRIMFUL_TEST_BINARY_DIR) + "/liquid-poured.png");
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
