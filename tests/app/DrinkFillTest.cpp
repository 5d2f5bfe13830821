// Drink mode's automatic fill in the real game, for every recipe: what settles in the glass is the drink
// the recipe's card shows (the same fill height within a tenth of the glass, the colours in the card's
// order from the bottom up), and where the liquid is deeper than the ice, the ice floats and the fruit
// sinks. With BRIMFUL_DRINK_FRAMES=1 every second frame of the pour's first second and the settled glass
// are written to <build>/screens/drink/ for a person to look at (the cards: ctest -R Screenshots, the
// recipe list). After changing how the liquid pours or settles, measure the cards' table again:
//   BRIMFUL_DRINK_TABLE=app/DrinkLookTable.inc build/release/tests/test_app --gtest_filter='*DrinkFill*'
// writes every recipe's line to that file (then build and run the test again).
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <string>
#include <vector>

#include "DrinkLook.h"
#include "GameDriver.h"
#include "GlassShapes.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/Collider2D.h"
#include "engine/platform/Preferences.h"
#include "engine/render/Renderer.h"
#include "gameplay/CocktailConfig.h"
#include "gameplay/CocktailInfoSO.h"
#include "gameplay/GamePlayController.h"
#include "gameplay/GlassController.h"
#include "gameplay/ToppingBase.h"
#include "gameplay/WaterController.h"
#include "gameplay/WaterSpawner.h"
#include "liquid/Brimflow_Spawner.h"
#include "liquid/MetaballParticleClass.h"

using namespace engine;

namespace {

// What settled in the glass, read from the drops.
struct SettledDrink {
    float fill = 0.0f;             // the surface's height above the floor, as a share of the cavity's height
    std::vector<float> meanHeight; // each colour's mean drop height above the floor, as a share
    int drops = 0;
    float bottom = 0.0f, surface = 0.0f; // world heights of the floor and the surface
};

class DrinkFillTest : public GameDriver, public ::testing::WithParamInterface<int> {
protected:
    void SetUp() override {
        Preferences::SetInt("IS_FIRST_PLAY", 1); // no tutorial: the fill starts after its own 0.5 s
        ASSERT_NO_FATAL_FAILURE(Launch());
    }

    static bool WantPictures() {
        const char* v = std::getenv("BRIMFUL_DRINK_FRAMES");
        return v && *v && *v != '0';
    }
    std::string Folder() const {
        const std::string dir = std::string(BRIMFUL_TEST_BINARY_DIR) + "/screens/drink";
        std::filesystem::create_directories(dir);
        return dir;
    }
    void Picture(const std::string& name) {
        engine.Module<Renderer>().SaveScreenshot(Folder() + "/" + name + ".png");
    }

    // Starts the recipe in Drink mode and runs until the fill and its toppings have settled.
    CocktailInfoSO* Play(int index, const std::string& tag) {
        CocktailInfoSO* recipe = CocktailConfig::I()->CocktailInfos()[static_cast<std::size_t>(index)];
        Tap("BtnPlay"); // Drink mode, the recipe list
        GamePlayController::I()->SelectCocktail(recipe);
        const bool pictures = WantPictures();
        // The pour starts 0.5 s in; its first second, frame by frame.
        for (int f = 0; f < 30 + 75; ++f) {
            engine.RunFrames(1);
            if (pictures && f >= 28 && f % 2 == 0) Picture(tag + "_frame_" + std::to_string(f));
        }
        const int toppings = static_cast<int>(recipe->Toppings.size());
        const int dropped =
            toppings > 0 ? static_cast<int>(10.0f / static_cast<float>(toppings)) * toppings : 0;
        engine.RunFrames(dropped * 30 + 60 * 3);
        return recipe;
    }

    static SettledDrink Measure(const CocktailInfoSO& recipe) {
        const app::GlassShape& g = app::GlassShapes()[static_cast<std::size_t>(recipe.Glass)];
        const float floor = g.inner.front().y, rim = g.inner.back().y, height = rim - floor;
        SettledDrink out;
        out.meanHeight.assign(recipe.WaterColors.size(), 0.0f);
        std::vector<int> counts(recipe.WaterColors.size(), 0);
        struct Drop {
            float x, y, r;
        };
        std::vector<Drop> drops;
        const auto buttons = WaterController::I()->waterSpawners();
        for (std::size_t c = 0; c < buttons.size(); ++c)
            for (const auto& d : buttons[c]->_spawner->WaterDropsObjects) {
                if (!d || !d->Active()) continue;
                const Vector3 p = d->transform()->position();
                if (p.y < floor - 0.3f || p.y > rim + 0.5f || std::abs(p.x - g.centreX) > 2.6f) continue;
                const float r = d->circle() ? d->circle()->radius() * d->transform()->lossyScale().x : 0.1f;
                drops.push_back({p.x, p.y, r});
                out.meanHeight[c] += (p.y - floor) / height;
                ++counts[c];
            }
        for (std::size_t c = 0; c < counts.size(); ++c)
            if (counts[c]) out.meanHeight[c] /= static_cast<float>(counts[c]);
        out.drops = static_cast<int>(drops.size());
        // The surface: the top drop of every column a drop wide across the liquid, the median of them.
        std::vector<float> tops;
        for (float x = g.centreX - 2.6f; x < g.centreX + 2.6f; x += 0.2f) {
            float top = -1e9f;
            for (const Drop& d : drops)
                if (d.x >= x && d.x < x + 0.2f) top = std::max(top, d.y + d.r);
            if (top > -1e8f) tops.push_back(top);
        }
        std::sort(tops.begin(), tops.end());
        const float surface = tops.empty() ? floor : tops[tops.size() / 2];
        out.fill = (surface - floor) / height;
        out.bottom = floor;
        out.surface = surface;
        return out;
    }
};

std::string RecipeName(const ::testing::TestParamInfo<int>& info) {
    return "Recipe" + std::to_string(info.param);
}

} // namespace

TEST_P(DrinkFillTest, TheSettledDrinkIsTheOneOnTheCard) {
    const std::string tag = "recipe" + std::to_string(GetParam());
    CocktailInfoSO* recipe = Play(GetParam(), tag);
    const SettledDrink got = Measure(*recipe);
    const app::DrinkLook card = app::DrinkLookOf(*recipe);
    // The line of the card's table (app/DrinkLookTable.inc) for what the fill made.
    char line[160];
    std::snprintf(line, sizeof line, "{\"%s\", %.3ff, {", recipe->name().c_str(), got.fill);
    std::string table = line;
    for (std::size_t c = 0; c < 4; ++c) {
        std::snprintf(line, sizeof line, "%s%.3ff", c ? ", " : "",
                      c < got.meanHeight.size() ? got.meanHeight[c] : 0.0f);
        table += line;
    }
    std::cout << "[table] " << table << "}},\n";
    if (const char* out = std::getenv("BRIMFUL_DRINK_TABLE"); out && *out) {
        const bool first = GetParam() == 0;
        std::ofstream file(out, first ? std::ios::trunc : std::ios::app);
        if (first)
            file
                << "// recipe, fill, colours' mean heights (shares of the cavity's height), as DrinkFillTest "
                   "prints them.\n";
        file << table << "}},\n";
    }
    std::cout << "[figure] " << recipe->name() << " Glass_" << static_cast<int>(recipe->Glass) << ": "
              << got.drops << " drops, fill " << got.fill << " (card " << card.fill << ")\n";
    if (WantPictures()) Picture(tag + "_settled");
    EXPECT_TRUE(card.measured) << "no table line for " << recipe->name();
    EXPECT_GE(got.drops, 55); // the whole pour landed in the glass
    // The settled drink reaches the glass's fill sensors: the game waits for the drink to be finished.
    EXPECT_TRUE(GamePlayController::I()->isCanCheckDrinkDone()) << "the fill sensors never read full";
    EXPECT_NEAR(got.fill, card.fill, 0.1f);
    ASSERT_EQ(card.heights.size(), got.meanHeight.size());
    for (std::size_t c = 0; c < card.heights.size(); ++c) {
        SCOPED_TRACE(testing::Message() << "colour " << c);
        // Each colour where the card draws it, within a tenth of the glass ...
        EXPECT_NEAR(got.meanHeight[c], card.heights[c], 0.1f);
        // ... and above or below the others as the card layers them, where the card keeps them apart.
        for (std::size_t d = 0; d < card.heights.size(); ++d)
            if (card.heights[d] > card.heights[c] + 0.04f) {
                EXPECT_LT(got.meanHeight[c], got.meanHeight[d]) << "colour " << d;
            }
    }
}

INSTANTIATE_TEST_SUITE_P(EveryRecipe, DrinkFillTest, ::testing::Range(0, 14), RecipeName);

// Where the liquid is deeper than the ice, the ice floats at its top and the fruit sinks: every fruit
// piece under the surface, most of the ice at it, the ice on average well above the fruit.
class DrinkToppingsTest : public DrinkFillTest {};

TEST_P(DrinkToppingsTest, IceFloatsAtTheTopAndFruitSinks) {
    const std::string tag = "toppings" + std::to_string(GetParam());
    CocktailInfoSO* recipe = Play(GetParam(), tag);
    const SettledDrink got = Measure(*recipe);
    if (WantPictures()) Picture(tag + "_settled");
    const auto toppings = FindObjectsOfType<ToppingBase>();
    int ices = 0, fruits = 0, afloat = 0;
    float iceMean = 0, fruitMean = 0;
    for (ToppingBase* t : toppings) {
        const Vector3 p = t->transform()->position();
        const Bounds b = t->collider2D()->bounds();
        const float half = 0.5f * b.size().y;
        std::cout << "[figure] " << recipe->name() << " " << (t->isIce() ? "ice" : "fruit") << " at "
                  << p.y - got.surface << " from the surface (half height " << half << "), liquid depth "
                  << got.surface - got.bottom << "\n";
        if (t->isIce()) {
            ++ices;
            iceMean += p.y;
            // Afloat: it rides at the surface, its centre within its own size of it.
            afloat += p.y > got.surface - 2.0f * half - 0.1f;
        } else {
            ++fruits;
            fruitMean += p.y;
            // Sunk: under the surface.
            EXPECT_LT(p.y, got.surface) << "fruit afloat";
        }
    }
    ASSERT_GT(ices, 0);
    ASSERT_GT(fruits, 0);
    // Six cubes or more do not all fit on a shallow drink's surface: those on top of the pile press the
    // lowest ones down, as a glass full of ice stands on its bottom. Most ride at the surface.
    EXPECT_GE(3 * afloat, 2 * ices) << afloat << " of " << ices << " ice pieces afloat";
    EXPECT_GT(iceMean / static_cast<float>(ices) - fruitMean / static_cast<float>(fruits),
              0.25f * (got.surface - got.bottom));
}

// The recipes with both ice and fruit.
INSTANTIATE_TEST_SUITE_P(RecipesWithIceAndFruit, DrinkToppingsTest,
                         ::testing::Values(0, 1, 3, 4, 8, 9, 11, 13), RecipeName);
