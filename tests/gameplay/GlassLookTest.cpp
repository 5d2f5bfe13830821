// Every glass drawn with liquid in it, a tint and a decor shown: the liquid shows between the glass's
// back and front layers, inside the cavity, and none stays above the rim. The pictures are written to the
// build folder (glass-look-N.png) to be looked at.
#include "GlassTestSupport.h"
#include "engine/render/PixelImage.h"
#include "engine/render/Renderer.h"

using namespace glass_test;

namespace {

class GlassLookTest : public GlassWorldTest, public ::testing::WithParamInterface<int> {
protected:
    void SetUp() override {
        renderer = &engine.Module<Renderer>();
        ASSERT_TRUE(renderer->Init(nullptr, kWidth, kHeight));
        BuildWorld();
    }
    // Screen pixel of a world point (main camera: size 5 at the centre).
    static int Sx(float x) { return static_cast<int>(kWidth / 2 + x * kPixelsPerUnit); }
    static int Sy(float y) { return static_cast<int>(kHeight / 2 - y * kPixelsPerUnit); }
    // The liquid's colour is red-pink: far more red than blue or green.
    static bool Liquid(Color32 p) { return p.r > 150 && p.r - p.g > 60 && p.r - p.b > 30; }

    static constexpr int kWidth = 540;
    static constexpr int kHeight = 960;
    static constexpr float kPixelsPerUnit = kHeight / 10.0f;
    Renderer* renderer = nullptr;
};

} // namespace

TEST_P(GlassLookTest, LiquidShowsInsideTheGlassBetweenItsLayers) {
    const int index = GetParam();
    const app::GlassShape& g = app::GlassShapes()[index];
    Show(static_cast<TypeGlass>(index));
    controller->ChangeColor(0.1f * index);
    // Straws, umbrellas and garnishes in turn.
    const TypeStraws decor[] = {TypeStraws::straws1,  TypeStraws::umbrela1,     TypeStraws::lime,
                                TypeStraws::_3,       TypeStraws::orange_piece, TypeStraws::umbrela2,
                                TypeStraws::straws3,  TypeStraws::kivi,         TypeStraws::_7,
                                TypeStraws::umbrela3, TypeStraws::straws4};
    controller->ChangeStraw(decor[index]);
    Brimflow_Spawner* e = MakeEmitter(g.centreX, 1000);
    e->SetupParticles(false);
    e->Spawn();
    Frames(150);
    e->StopSpawning();
    Frames(90);

    PixelImage shot;
    ASSERT_TRUE(renderer->ReadScreen(shot));
    renderer->SaveScreenshot(std::string(BRIMFUL_TEST_BINARY_DIR) + "/glass-look-" + std::to_string(index) +
                             ".png");

    // Low in the cavity the liquid is seen through the front layer; well above the rim there is none.
    const float floor = g.inner.front().y;
    int wet = 0, samples = 0;
    for (float y = floor + 0.15f; y < floor + 0.6f; y += 0.1f)
        for (float x = -0.4f; x <= 0.4f; x += 0.1f) {
            ++samples;
            wet += Liquid(shot.at(Sx(g.centreX + x * HalfWidthAt(g, y)), Sy(y)));
        }
    EXPECT_GT(wet, samples * 3 / 4) << "glass " << index;
    // Nothing settled above the rim (the picture's pixels there belong to the decor).
    for (MetaballParticleClass* d : ActiveDrops())
        EXPECT_LT(d->transform()->position().y, g.inner.back().y + 0.3f) << "glass " << index;
}

INSTANTIATE_TEST_SUITE_P(EveryGlass, GlassLookTest, ::testing::Range(0, 11),
                         [](const auto& info) { return "Glass_" + std::to_string(info.param); });
