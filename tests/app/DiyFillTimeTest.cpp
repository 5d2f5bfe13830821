// DIY mode in the real game: holding the colour buttons as a player does fills every glass to its brim
// (the liquid runs over) in 5 to 8 s, with one colour held throughout or three taken in turn (the pager
// shows three), and its fill sensors report it full on the way. The glasses' cavities
// (tools/make_glass_art.py) are sized for it.
#include <gtest/gtest.h>

#include <cmath>
#include <iostream>
#include <string>

#include "GameDriver.h"
#include "GlassShapes.h"
#include "engine/core/Transform.h"
#include "engine/input/ScriptedInput.h"
#include "engine/platform/Preferences.h"
#include "gameplay/CocktailInfoSO.h"
#include "gameplay/GamePlayController.h"
#include "gameplay/GlassController.h"
#include "gameplay/WaterController.h"
#include "gameplay/WaterSpawner.h"

using namespace engine;

namespace {

struct FillCase {
    int glass;
    int colours;
};

class DiyFillTimeTest : public GameDriver, public ::testing::WithParamInterface<FillCase> {
protected:
    void SetUp() override {
        Preferences::SetInt("IS_FIRST_PLAY", 1); // no tutorial
        ASSERT_NO_FATAL_FAILURE(Launch());
    }
    CocktailInfoSO recipe;
};

std::string CaseName(const ::testing::TestParamInfo<FillCase>& info) {
    return "Glass_" + std::to_string(info.param.glass) + "_" + std::to_string(info.param.colours) + "colours";
}

} // namespace

TEST_P(DiyFillTimeTest, HoldingTheButtonsFillsTheGlassToItsBrimIn5To8Seconds) {
    const FillCase c = GetParam();
    const Color palette[] = {Color(0.9f, 0.2f, 0.2f, 1), Color(1, 0.6f, 0.1f, 1), Color(1, 0.9f, 0.2f, 1),
                             Color(0.5f, 0.8f, 0.1f, 1)};
    recipe.WaterColors.assign(palette, palette + c.colours);
    recipe.Glass = static_cast<TypeGlass>(c.glass);
    ASSERT_NO_FATAL_FAILURE(Tap("BtnDIY"));
    GamePlayController::I()->SelectCocktail(&recipe);
    engine.RunFrames(40); // the recipe list slides away
    const auto buttons = WaterController::I()->waterSpawners();
    ASSERT_EQ(static_cast<int>(buttons.size()), c.colours);
    const app::GlassShape& g = app::GlassShapes()[static_cast<std::size_t>(c.glass)];
    const float rim = g.inner.back().y;
    // Drops outside the glass below its rim: it runs over.
    auto spilt = [&] {
        int n = 0;
        for (auto* e : FindObjectsOfType<Brimflow::Brimflow_Spawner>())
            for (const auto& d : e->WaterDropsObjects)
                if (d && d->Active()) {
                    const Vector3 p = d->transform()->position();
                    n += p.y < rim - 0.3f && std::abs(p.x - g.centreX) > g.inner.back().halfWidth + 0.7f;
                }
        return n;
    };
    // Each colour in turn for 1.5 s (a single colour: held throughout), until the liquid runs over.
    int frames = 0, held = -1, sensorsFull = -1;
    while (frames < 60 * 12 && spilt() < 8) {
        if (sensorsFull < 0 && GlassController::I()->IsFillIn()) sensorsFull = frames;
        const int want = (frames / 90) % c.colours;
        if (want != held) {
            if (held >= 0) ScriptedInput::MouseUp(0);
            engine.RunFrames(1);
            ++frames;
            ScriptedInput::MouseDown(0, CentreOf(buttons[static_cast<std::size_t>(want)]->gameObject()));
            held = want;
        }
        engine.RunFrames(1);
        ++frames;
    }
    ScriptedInput::MouseUp(0);
    const float seconds = static_cast<float>(frames) / 60.0f;
    std::cout << "[figure] Glass_" << c.glass << ", " << c.colours << " colour(s): brim-full after "
              << seconds << " s (sensors full after " << sensorsFull / 60.0f << " s), " << ActiveDrops()
              << " drops\n";
    RecordProperty("fill_seconds", std::to_string(seconds));
    EXPECT_GE(sensorsFull, 0);
    EXPECT_GE(seconds, 5.0f);
    EXPECT_LE(seconds, 8.0f);
}

INSTANTIATE_TEST_SUITE_P(EveryGlass, DiyFillTimeTest,
                         ::testing::Values(FillCase{0, 1}, FillCase{1, 1}, FillCase{2, 1}, FillCase{3, 1},
                                           FillCase{4, 1}, FillCase{5, 1}, FillCase{6, 1}, FillCase{7, 1},
                                           FillCase{8, 1}, FillCase{9, 1}, FillCase{10, 1}, FillCase{0, 3},
                                           FillCase{1, 3}, FillCase{2, 3}, FillCase{3, 3}, FillCase{4, 3},
                                           FillCase{5, 3}, FillCase{6, 3}, FillCase{7, 3}, FillCase{8, 3},
                                           FillCase{9, 3}, FillCase{10, 3}),
                         CaseName);
