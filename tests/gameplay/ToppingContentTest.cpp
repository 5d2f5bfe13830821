// The toppings as the game authors them: a template for every type in the table, each fitting the
// topping layer, the belt's touch mask and the liquid (fruit sinks, ice floats); the shapes file and its
// fallbacks; a missing data asset; the controller's and the belt's settings; and the game's recipes.
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <set>

#include "RecipeIcons.h"
#include "ToppingWorld.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/PolygonCollider2D.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "gameplay/CocktailInfoSO.h"

#include <sys/stat.h>

using namespace topping_test;

namespace {

// Checks the toppings, their controllers, the shapes file reader and the recipes, both on the
// game's own assets and on bad input made for the purpose. The fixture tests run in the scene that
// ToppingWorld builds and reach the table and controllers through their I() accessors; a derived
// fixture replaces the table-building step to damage one asset first. The plain tests start an
// Engine themselves and call the readers directly. Readers report trouble through the log and a
// shortened or empty result, so these tests clear the log, make the call, then look at both.
class ToppingContentTest : public ToppingWorld {};

TEST_F(ToppingContentTest, TheTableHoldsATemplateForEveryToppingType) {
    ToppingConfig* config = ToppingConfig::I();
    ASSERT_NE(config, nullptr);
    std::vector<TypeTopping> all;
    for (const auto& [name, type] : TypeToppingNames())
        all.push_back(type);
    // Whole lists are compared, so the table must follow the order of the name table as well as
    // hold the same types.
    EXPECT_EQ(config->GetAllTypes(), all);
    const int touchMask = ConveyorController::I()->_layerTopping;
    for (const auto& [name, type] : TypeToppingNames()) {
        SCOPED_TRACE(name);
        Ref<ToppingBase> t = config->Get(type);
        // Stops the test here, as everything below goes through the template.
        ASSERT_TRUE(t);
        SceneObject* o = t->gameObject();
        EXPECT_EQ(o->name(), "Topping_" + name);
        // Guarded against a missing info because that is asserted only further down; without the
        // guard a template lacking one would crash instead of failing.
        const bool ice = t->InfoSO() && t->InfoSO()->IsIce();
        EXPECT_EQ(o->layer(), ice ? app::kIceLayer : app::kToppingLayer);
        EXPECT_EQ(t->_layerPassLiquid, ice ? app::kIcePassLayer : app::kToppingPassLayer);
        // The mask has one bit per layer: layer 9, for example, is tested with 1 << 9, which is
        // 512. Both of a topping's layers must be in it, so that a touch can find the topping on
        // either.
        EXPECT_NE(touchMask & (1 << o->layer()), 0);
        EXPECT_NE(touchMask & (1 << t->_layerPassLiquid), 0);
        ASSERT_NE(t->InfoSO(), nullptr);
        EXPECT_EQ(t->InfoSO()->Type, type);
        auto* sr = o->GetComponent<SpriteRenderer>();
        ASSERT_NE(sr, nullptr);
        ASSERT_NE(sr->sprite, nullptr);
        EXPECT_EQ(sr->sprite->pixelsPerUnit(), app::kToppingPixelsPerUnit);
        auto* rb = o->GetComponent<Rigidbody2D>();
        ASSERT_NE(rb, nullptr);
        EXPECT_EQ(rb->bodyType(), RigidbodyType2D::Dynamic);
        // With automatic mass the body's weight comes from the collider's density and area, so the
        // density checked at the end of this loop is what makes a topping sink or float.
        EXPECT_TRUE(rb->useAutoMass());
        auto* collider = o->GetComponent<Collider2D>();
        ASSERT_NE(collider, nullptr);
        EXPECT_FALSE(collider->isTrigger());
        // The measurement below knows these two shapes only.
        EXPECT_TRUE(collider->type() == ColliderType2D::Circle ||
                    collider->type() == ColliderType2D::Polygon);
        // About 0.35 to 0.65 units across, about the sprite's centre.
        float across = 0.0f;
        // A circle is measured by its diameter, a polygon by its extent along x. Any other
        // collider would leave the width at 0 and fail the lower bound.
        if (auto* c = dynamic_cast<CircleCollider2D*>(collider)) across = 2 * c->radius();
        if (auto* p = dynamic_cast<PolygonCollider2D*>(collider)) {
            // Both start far beyond any real coordinate, so the first point replaces them.
            float lo = 1e9f, hi = -1e9f;
            for (const Vector2& v : p->points()) {
                lo = std::min(lo, v.x);
                hi = std::max(hi, v.x);
            }
            across = hi - lo;
        }
        // The limits of 0.3 and 0.7 leave a margin of 0.05 on each side of the intended range.
        EXPECT_GE(across, 0.3f);
        EXPECT_LE(across, 0.7f);
        // The liquid's drops weigh 1 a square unit: ice is lighter, fruit heavier.
        if (t->InfoSO()->IsIce())
            EXPECT_LT(collider->density(), 1.0f);
        else
            EXPECT_GT(collider->density(), 1.0f);
    }
}

TEST_F(ToppingContentTest, TheControllerDropsFromAboveTheGlassMouthAndTheBeltWaitsHidden) {
    ToppingController* c = ToppingController::I();
    ASSERT_TRUE(c->_pointSpawn);
    EXPECT_FLOAT_EQ(c->_pointSpawn->position().y, app::kToppingSpawnY);
    // The spawn point must be higher than the highest rim, or a topping could start beside or
    // inside a glass instead of falling into it.
    EXPECT_GT(c->_pointSpawn->position().y, app::kMaxRimY);
    EXPECT_EQ(c->_rangeXSpawn, (Vector2{-0.5f, 0.5f}));
    ConveyorController* belt = ConveyorController::I();
    // Asserted together because the lines below dereference the belt's parts.
    ASSERT_TRUE(belt->_render && belt->_contain && belt->_startPos && belt->_endPos);
    EXPECT_FALSE(belt->_render->activeSelf());
    EXPECT_FALSE(belt->isActive());
    EXPECT_NE(belt->_render->GetComponent<SpriteRenderer>(), nullptr);
    // The tread scrolls to the right, as the toppings ride.
    belt->StartConveyor(false);
    SceneObject* tread = belt->_render->FindChild("Tread");
    ASSERT_NE(tread, nullptr);
    const float x0 = tread->transform()->localPosition().x;
    Frames(6);
    // Six frames count as 0.1 seconds, at 60 frames a second. The movement is measured from x0, so
    // the tread's authored position does not matter.
    EXPECT_NEAR(tread->transform()->localPosition().x - x0, app::kTreadSpeed * 0.1f, 1e-3f);
}

// Writes the text into the test build folder and returns the path. The stream is a temporary,
// destroyed at the end of its statement, so the file is flushed and closed before a caller reads
// it.
std::string WriteTemp(const std::string& name, const std::string& text) {
    const std::string path = std::string(BRIMFUL_TEST_BINARY_DIR) + "/" + name;
    std::ofstream(path) << text;
    return path;
}

TEST(ToppingShapes, MalformedEntriesAreNamedAndFallBack) {
    Engine engine;
    // The errors provoked here are expected, so they are kept out of the test output; they are
    // still recorded for the checks below.
    Debug::SetEchoToStderr(false);
    // Two entries are good. The others have a negative radius, an outline that bends inward at
    // (0.05, 0.05), an outline of nine points, a string where an object belongs, and an unknown
    // shape key.
    const std::string path = WriteTemp("shapes-test.json", R"({
        "ananas": {"circle": 0.24},
        "apple1": {"polygon": [[-0.2, -0.2], [0.2, -0.2], [0.2, 0.2], [-0.2, 0.2]]},
        "apple2": {"circle": -1},
        "blackBerry_1": {"polygon": [[0, 0], [0.3, 0], [0.05, 0.05], [0, 0.3]]},
        "blueberry_1": {"polygon": [[0, 0], [1, 0], [1, 1], [0.9, 1.1], [0.8, 1.2], [0.7, 1.25], [0.5, 1.3], [0.3, 1.2], [0.1, 1.0]]},
        "cherry": "round",
        "dragon_fruit": {"square": 2}})");
    Debug::ClearRecent();
    const auto shapes = app::ReadToppingShapes(path);
    // Asserted because the checks that follow index both entries.
    ASSERT_EQ(shapes.size(), 2u);
    EXPECT_EQ(shapes[0].first, TypeTopping::ananas);
    EXPECT_TRUE(shapes[0].second.isCircle);
    EXPECT_FLOAT_EQ(shapes[0].second.radius, 0.24f);
    EXPECT_EQ(shapes[1].first, TypeTopping::apple1);
    EXPECT_FALSE(shapes[1].second.isCircle);
    EXPECT_EQ(shapes[1].second.points.size(), 4u);
    // Not one of the bad entries stops the reading of the rest. The last name, kivi, does not
    // occur in the file at all: a topping without an entry is reported in the same way as a
    // malformed one.
    for (const char* entry : {"apple2", "blackBerry_1", "blueberry_1", "cherry", "dragon_fruit", "kivi"})
        EXPECT_TRUE(Debug::Contains(LogLevel::Error, "'" + path + "', entry '" + entry + "'")) << entry;

    Debug::ClearRecent();
    EXPECT_TRUE(app::ReadToppingShapes(path + ".missing").empty());
    EXPECT_TRUE(Debug::Contains(LogLevel::Error, path + ".missing"));
    Debug::ClearRecent();
    // The text breaks off after the first key, so the whole file is refused and an error names it.
    EXPECT_TRUE(app::ReadToppingShapes(WriteTemp("shapes-broken.json", "{\"ananas\": ")).empty());
    EXPECT_TRUE(Debug::Contains(LogLevel::Error, "shapes-broken.json"));
}

// The shapes file and the glass pictures the recipe icons are drawn from are read only when they are
// regular files: a FIFO would block the start for ever, a link to /dev/zero would fill the memory.
TEST(GameFileReaders, ShapesAndRecipeIconPicturesMustBeRegularFiles) {
    Engine engine;
    Debug::SetEchoToStderr(false);
    namespace fs = std::filesystem;
    std::string pattern = (fs::temp_directory_path() / "brimful-readers-XXXXXX").string();
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    const std::string root = pattern;
    // The reason is part of the expected message. For the link it names the character device, so
    // the reader has to judge what the link leads to and not the link itself.
    const struct {
        const char* name;
        const char* why;
    } cases[] = {{"fifo", "not a regular file (a FIFO)"},
                 {"zero", "not a regular file (a character device)"},
                 {"folder", "not a regular file (a folder)"}};
    // Puts an object of the given kind at the path, which must be free. A failed assertion in here
    // returns from the lambda only, and the test goes on.
    auto plant = [](const std::string& path, const std::string& kind) {
        if (kind == "fifo") {
            ASSERT_EQ(mkfifo(path.c_str(), 0644), 0);
        }
        if (kind == "zero") fs::create_symlink("/dev/zero", path);
        if (kind == "folder") fs::create_directory(path);
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string shapes = root + "/" + c.name + "-shapes.json";
        plant(shapes, c.name);
        Debug::ClearRecent();
        EXPECT_TRUE(app::ReadToppingShapes(shapes).empty());
        // The count of one also rules out a second message for the same file, such as a parse
        // error after the refusal.
        EXPECT_EQ(
            Debug::Count(LogLevel::Error, "Topping shapes file '" + shapes + "' cannot be read (" + c.why),
            1u);
    }

    // The recipe icons' glass pictures, in a copy of the assets folder whose Glass_1 art is not a file.
    const std::string assets = root + "/assets";
    fs::create_directories(assets + "/sprites/gameplay/glass");
    // A recipe with one colour and a known glass, so the pictures are the only thing that can stop
    // its icon.
    CocktailInfoSO recipe;
    recipe.setName("Probe");
    recipe.WaterColors = {Color{1, 0, 0, 1}};
    recipe.Glass = TypeGlass::Glass_1;
    // Points the assets folder at the temporary copy. The variable belongs to the whole process,
    // so it is unset after the loop, before the real pictures are used and before other tests run.
    setenv("BRIMFUL_ASSETS_DIR", assets.c_str(), 1);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string glass = assets + "/sprites/gameplay/glass/glass_1_";
        // The previous round's objects must go first, since a FIFO, link or folder cannot be
        // created over an existing path. In the first round there is nothing to remove, which is
        // no error, and for a link only the link is removed.
        fs::remove_all(glass + "back.svg");
        fs::remove_all(glass + "front.svg");
        plant(glass + "back.svg", c.name);
        plant(glass + "front.svg", c.name);
        Debug::ClearRecent();
        EXPECT_EQ(app::ComposeRecipeIconSvg(recipe), "");
        // Both the back and the front picture are unreadable, yet the icon gives one message and
        // not one per picture.
        EXPECT_EQ(Debug::Count(LogLevel::Error, std::string("Recipe icon 'Probe': the pictures of Glass_1 "
                                                            "cannot be read (") +
                                                    c.why + ")"),
                  1u);
    }
    unsetenv("BRIMFUL_ASSETS_DIR");
    // With the real pictures the icon is drawn.
    EXPECT_NE(app::ComposeRecipeIconSvg(recipe).find("<polygon"), std::string::npos);
    fs::remove_all(root);
}

TEST(ToppingShapes, TheGamesShapesFileCoversEveryTopping) {
    Engine engine;
    if (!std::filesystem::exists(app::ToppingShapesPath())) GTEST_SKIP() << "no shapes file yet";
    Debug::ClearRecent();
    // One shape for each of the 20 topping types.
    EXPECT_EQ(app::ReadToppingShapes(app::ToppingShapesPath()).size(), 20u);
    EXPECT_FALSE(Debug::Contains(LogLevel::Error, ""));
}

// A topping world in which no data asset has the cherry's type, while two have kivi's.
class ToppingsWithoutCherryInfo : public ToppingWorld {
protected:
    void BuildTable(Scene& s) override {
        // The cherry's data asset went missing from the topping list (a malformed entry, say).
        for (ToppingInfoSO* info : Assets::All<ToppingInfoSO>())
            if (info->Type == TypeTopping::cherry) info->Type = TypeTopping::kivi;
        // Cleared after the assets were changed and before the toppings are built, so messages
        // from loading cannot satisfy the test's checks.
        Debug::ClearRecent();
        app::BuildToppings(s, rig);
    }
};

TEST_F(ToppingsWithoutCherryInfo, TheToppingIsLeftOutWithAnErrorAndTheSceneStillBuilds) {
    EXPECT_TRUE(Debug::Contains(LogLevel::Error, "'cherry'"));
    EXPECT_TRUE(Debug::Contains(LogLevel::Error, "Toppings.json"));
    ToppingConfig* config = ToppingConfig::I();
    // One fewer than the 20 types: only the cherry is left out, and the second kivi asset adds no
    // entry.
    EXPECT_EQ(config->GetAllTypes().size(), 19u);
    EXPECT_FALSE(config->Get(TypeTopping::cherry));
    // The rest of the toppings work.
    ToppingController::I()->Spawn(TypeTopping::orange);
    EXPECT_EQ(ToppingController::I()->toppings().size(), 1u);
    // Spawning a type without a template adds nothing, so the count stays at the one orange.
    ToppingController::I()->Spawn(TypeTopping::cherry);
    EXPECT_EQ(ToppingController::I()->toppings().size(), 1u);
}

// The palette of the liquid colours.
const std::vector<std::string> kPalette = {"#E8283C", "#FF8A1F", "#FFD93D", "#8BD346", "#1FA2FF",
                                           "#7B2FBF", "#6B3A1E", "#FFF8EE", "#FF7EB6", "#3DDCB4"};

std::string Hex(Color c) {
    // Room for the hash sign, six digits and the terminating zero.
    char text[8];
    // Rounded rather than cut off: 138 / 255 times 255 may come out just under 138 as a float, and
    // cutting it would turn 8A into 89 and miss the palette entry. The digits are upper case
    // because the palette is compared as text.
    std::snprintf(text, sizeof text, "#%02X%02X%02X", static_cast<int>(std::lround(c.r * 255)),
                  static_cast<int>(std::lround(c.g * 255)), static_cast<int>(std::lround(c.b * 255)));
    return text;
}

TEST(Recipes, CoverEveryGlassAndEveryColourCountFromThePalette) {
    Engine engine;
    RegisterItemAssetTypes();
    Debug::ClearRecent();
    Assets::LoadFile(Assets::DefaultFolder() + "/gameplay/Cocktails.json");
    EXPECT_FALSE(Debug::Contains(LogLevel::Error, ""));
    const auto recipes = Assets::All<CocktailInfoSO>();
    EXPECT_GE(recipes.size(), 12u);
    // Sets, so several recipes sharing a glass or a colour count are counted once.
    std::set<int> glasses, colourCounts;
    std::set<std::string> names;
    for (const CocktailInfoSO* r : recipes) {
        SCOPED_TRACE(r->name());
        names.insert(r->name());
        EXPECT_GE(r->WaterColors.size(), 1u);
        EXPECT_LE(r->WaterColors.size(), 4u);
        EXPECT_LE(r->Toppings.size(), 5u);
        for (const Color& c : r->WaterColors)
            EXPECT_NE(std::find(kPalette.begin(), kPalette.end(), Hex(c)), kPalette.end()) << Hex(c);
        glasses.insert(static_cast<int>(r->Glass));
        colourCounts.insert(static_cast<int>(r->WaterColors.size()));
    }
    // Eleven different glasses, so each glass has at least one recipe however many recipes there
    // are.
    EXPECT_EQ(glasses.size(), 11u);
    // Equality works both ways: each count from 1 to 4 must occur, and no other may.
    EXPECT_EQ(colourCounts, (std::set<int>{1, 2, 3, 4}));
    // These recipes must stay in the file under exactly these names; others may be added freely as
    // long as they meet the checks above.
    for (const char* kept :
         {"Cocktail_Sunrise", "Cocktail_Lagoon", "Cocktail_BerryFizz", "Cocktail_Mojito",
          "Cocktail_Watermelon", "Cocktail_Tropical", "Cocktail_Orchard", "Cocktail_Citrus"})
        EXPECT_EQ(names.count(kept), 1u) << kept;
}

} // namespace
