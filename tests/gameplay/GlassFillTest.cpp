// The glasses against the drops: one held button fills every glass to its rim in 4 to 10 s and the
// brim-full glass holds fewer drops than a colour's pool; Drink mode's automatic fill (about 60 drops
// with all colours for 1000/N ms) plus a few toppings wets every fill sensor of every glass.
#include <iostream>

#include "GlassTestSupport.h"

using namespace glass_test;

namespace {

class GlassFillTest : public GlassWorldTest, public ::testing::WithParamInterface<int> {
protected:
    void SetUp() override { BuildWorld(); }
    TypeGlass Type() const { return static_cast<TypeGlass>(GetParam()); }
    const app::GlassShape& Shape() const { return app::GlassShapes()[GetParam()]; }
};

// Drops outside the glass that mean it is running over.
constexpr int kOverflow = 8;

std::string GlassName(const ::testing::TestParamInfo<int>& info) {
    return "Glass_" + std::to_string(info.param);
}

} // namespace

TEST_P(GlassFillTest, OneHeldButtonFillsTheGlassToItsRimIn4To10Seconds) {
    Show(Type());
    const app::GlassShape& g = Shape();
    // One colour: its pool is the whole 1000.
    Brimflow_Spawner* e = MakeEmitter(g.centreX, 1000);
    e->SetupParticles(false);
    e->Spawn();
    // Full to the rim: the liquid runs over it (a steady overflow, not a stray splash).
    int frames = 0;
    while (frames < 60 * 12 && SpiltDrops(g) < kOverflow) {
        Frames(1);
        ++frames;
    }
    const float seconds = frames / 60.0f;
    const int atBrim = DropsInCavity(g);
    std::cout << "[figure] Glass_" << GetParam() << " (" << g.name << "): rim reached after " << seconds
              << " s, " << atBrim << " drops in the glass\n";
    RecordProperty("fill_seconds", std::to_string(seconds));
    RecordProperty("drops_at_brim", atBrim);
    EXPECT_GE(seconds, 4.0f);
    EXPECT_LE(seconds, 10.0f);
    // Fewer than the pool of a colour of a one- or two-colour recipe.
    EXPECT_LT(atBrim, 500);
}

// Drink mode pours every colour at once for 1000/N ms, then drops the recipe's toppings.
struct AutoFillCase {
    int colours;
    int toppings;
};

class AutoFillTest : public GlassWorldTest,
                     public ::testing::WithParamInterface<std::tuple<int, AutoFillCase>> {
protected:
    void SetUp() override { BuildWorld(); }
};

TEST_P(AutoFillTest, AutomaticFillWetsEveryFillSensor) {
    const int index = std::get<0>(GetParam());
    const AutoFillCase c = std::get<1>(GetParam());
    const app::GlassShape& g = app::GlassShapes()[index];
    GlassBase* glass = Show(static_cast<TypeGlass>(index));
    ASSERT_NE(glass, nullptr);
    ASSERT_GE(glass->_fillInCheckers.size(), 2u);
    const int pool = 1000 / c.colours;
    for (int i = 0; i < c.colours; ++i) {
        const float x = g.centreX + (c.colours == 1 ? 0.0f : -0.3f + 0.6f * i / (c.colours - 1));
        Brimflow_Spawner* e = MakeEmitter(x, pool, "Emitter" + std::to_string(i));
        e->SetupParticles(false);
    }
    for (Brimflow_Spawner* e : emitters)
        e->Spawn();
    // (int)(1000 / N) ms of pouring, at 60 frames a second.
    const int pourMs = static_cast<int>(1000.0f / c.colours);
    Frames(pourMs * 60 / 1000);
    for (Brimflow_Spawner* e : emitters)
        e->StopSpawning();
    const int poured = static_cast<int>(ActiveDrops().size());
    Frames(30);
    for (int i = 0; i < c.toppings; ++i)
        DropStandInTopping({g.centreX - 0.35f + 0.7f * (i % 2), app::kToppingSpawnY}, i % 2 == 0, 0.5f);
    // The game loop looks on every 30th frame; within 4 s of the start the glass must read full and stay so.
    bool everFull = false;
    for (int check = 0; check < 6; ++check) {
        Frames(30);
        everFull |= controller->IsFillIn();
    }
    int wet = 0;
    for (const auto& s : glass->_fillInCheckers)
        wet += s->IsFill();
    std::cout << "[figure] Glass_" << index << " " << c.colours << " colours, " << poured << " drops + "
              << c.toppings << " toppings: " << wet << "/" << glass->_fillInCheckers.size()
              << " sensors wet\n";
    EXPECT_GE(poured, 56);
    EXPECT_LE(poured, 64);
    EXPECT_TRUE(everFull);
    EXPECT_TRUE(controller->IsFillIn());
}

INSTANTIATE_TEST_SUITE_P(EveryGlass, GlassFillTest, ::testing::Range(0, 11), GlassName);

INSTANTIATE_TEST_SUITE_P(EveryGlass, AutoFillTest,
                         ::testing::Combine(::testing::Range(0, 11),
                                            ::testing::Values(AutoFillCase{1, 2}, AutoFillCase{3, 2},
                                                              AutoFillCase{4, 3})),
                         [](const auto& info) {
                             const AutoFillCase c = std::get<1>(info.param);
                             return "Glass_" + std::to_string(std::get<0>(info.param)) + "_" +
                                    std::to_string(c.colours) + "colours_" + std::to_string(c.toppings) +
                                    "toppings";
                         });
