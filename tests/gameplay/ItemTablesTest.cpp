// The item enumerations, data assets and tables: fixed numbers, the glass unlock list in the save
// record, ice detection, table order, and the game's own item assets.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "../startup/SaveFolderFixture.h"
#include "GameScenes.h"
#include "engine/core/DataAsset.h"
#include "engine/core/Debug.h"
#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/SceneObject.h"
#include "gameplay/CocktailConfig.h"
#include "gameplay/CocktailInfoSO.h"
#include "gameplay/GlassConfig.h"
#include "gameplay/GlassInfoSO.h"
#include "gameplay/ItemAssetTypes.h"
#include "gameplay/StrawsConfig.h"
#include "gameplay/StrawsInfoSO.h"
#include "gameplay/ToppingConfig.h"
#include "gameplay/ToppingInfoSO.h"
#include "gameplay/TypeMode.h"
#include "startup/DataManager.h"
#include "startup/SaveSystem.h"

using namespace engine;

namespace {

// Pins the numbers behind the item enumerations, then checks how item assets are loaded, looked up
// and unlocked. The loading tests share one path: start an Engine, register the asset types, hand
// JSON text or a folder to Assets, then read the results back by name or by type. The unlock tests
// instead go through a DataManager in a small scene, with a save folder of their own. Messages are
// part of what is tested, so the log is cleared before the step whose errors or warnings are
// looked at.
TEST(ItemEnumerations, NumbersAreFixed) {
    EXPECT_EQ(static_cast<int>(TypeMode::DIY), 0);
    EXPECT_EQ(static_cast<int>(TypeMode::Buffet), 2);
    EXPECT_EQ(static_cast<int>(TypeGlass::Glass_10), 10);
    EXPECT_EQ(static_cast<int>(TypeTopping::ice), 8);
    EXPECT_EQ(static_cast<int>(TypeTopping::watermelon_piece), 19);
    EXPECT_EQ(static_cast<int>(TypeStraws::_10), 9);
    EXPECT_EQ(static_cast<int>(TypeStraws::watermelon), 27);
    // The name tables used by data files list every member once, at its own number.
    ASSERT_EQ(TypeToppingNames().size(), 20u);
    // The sizes are asserted because the loops below compare only the entries that exist: a table
    // that had lost its last member would still pass them.
    ASSERT_EQ(TypeStrawsNames().size(), 28u);
    ASSERT_EQ(TypeGlassNames().size(), 11u);
    // Comparing position with number catches a swapped or repeated member, which the size alone
    // would let through. Together the two checks pin the toppings to 0 through 19.
    for (std::size_t i = 0; i < TypeToppingNames().size(); ++i)
        EXPECT_EQ(static_cast<int>(TypeToppingNames()[i].second), static_cast<int>(i));
    for (std::size_t i = 0; i < TypeStrawsNames().size(); ++i)
        EXPECT_EQ(static_cast<int>(TypeStrawsNames()[i].second), static_cast<int>(i));
}

// One info object is reused and only its Type is rewritten, so IsIce has to follow the current
// Type rather than an answer kept from an earlier one.
TEST(ItemEnumerations, OnlyTheFourIceKindsAreIce) {
    ToppingInfoSO info;
    for (const auto& [name, type] : TypeToppingNames()) {
        info.Type = type;
        // The expectation goes by name, so a new kind of ice fails here until its name is added to
        // this line.
        const bool ice = name == "ice" || name == "ice_4" || name == "ice_5" || name == "ice_heart";
        EXPECT_EQ(info.IsIce(), ice) << name;
    }
}

// Gives each test a running DataManager on a fresh save record, one glass that must be unlocked
// and one that is open by default.
class GlassUnlockTest : public ::testing::Test {
protected:
    void SetUp() override {
        saves = Assets::Create<SaveSystem>("SaveSystem");
        SceneManager::SetBuildList({{"Managers"}});
        // The builder reads the saves member each time it runs, not when it is registered. A test
        // can therefore put another SaveSystem there and load the scene again to imitate a new
        // launch.
        SceneManager::RegisterBuilder("Managers", [this](Scene& s) {
            s.CreateObject("DataManager")->AddComponent<DataManager>()->_saveSystem = saves;
        });
        SceneManager::LoadScene("Managers");
        locked = Assets::Create<GlassInfoSO>("Glass5");
        locked->Type = TypeGlass::Glass_5;
        standard = Assets::Create<GlassInfoSO>("Glass1");
        standard->Type = TypeGlass::Glass_1;
        standard->IsDefault = true;
    }
    // Asks for the current DataManager at each call, so after a scene reload it shows the new
    // record and not the one from before.
    const std::vector<TypeGlass>& Unlocked() { return DataManager::I()->saveData().GlassUnlockeds; }

    // Members are built in this order and destroyed in reverse, so the save folder is there before
    // the engine starts and until after it has shut down.
    SaveFolder folder;
    Engine engine;
    SaveSystem* saves = nullptr;
    GlassInfoSO* locked = nullptr;
    GlassInfoSO* standard = nullptr;
};

// The list is still empty at the first check, so the standard glass is open through IsDefault
// alone.
TEST_F(GlassUnlockTest, DefaultGlassesAreOpenOthersOnceListed) {
    EXPECT_TRUE(standard->IsUnlocked());
    EXPECT_FALSE(locked->IsUnlocked());
    locked->Unlock();
    EXPECT_TRUE(locked->IsUnlocked());
    // Unlock appends without looking for an earlier entry. The second call leaves Glass_5 in the
    // list twice, and IsUnlocked asks only whether the glass is listed.
    locked->Unlock();
    EXPECT_EQ(Unlocked(), (std::vector<TypeGlass>{TypeGlass::Glass_5, TypeGlass::Glass_5}));
    EXPECT_TRUE(locked->IsUnlocked());
    // A default glass unlocked (after an ad, say) is listed too; it was open anyway.
    standard->Unlock();
    EXPECT_EQ(Unlocked().back(), TypeGlass::Glass_1);
}

TEST_F(GlassUnlockTest, AnUnlockReachesTheDiskWithTheNextSaveOnly) {
    locked->Unlock();
    // The save file must already exist here, since the parsed result is dereferenced. It still
    // holds an empty list because Unlock changes the record in memory and writes nothing.
    EXPECT_EQ(SaveData::FromJson(folder.Slurp("save.mygame"))->GlassUnlockeds, std::vector<TypeGlass>{});
    // The pause makes the data manager save, and the file is read straight afterwards, so the
    // write has to be finished when this call returns.
    engine.SendApplicationPause(true);
    EXPECT_EQ(SaveData::FromJson(folder.Slurp("save.mygame"))->GlassUnlockeds,
              std::vector<TypeGlass>{TypeGlass::Glass_5});
}

TEST_F(GlassUnlockTest, AnUnlockIsLostWhenTheGameIsKilledBeforeTheNextSave) {
    locked->Unlock();
    // Killed: no pause, focus or quit reaches the data manager. The next launch reads the disk.
    saves = Assets::Create<SaveSystem>("SaveSystemNextLaunch");
    // Loading the scene again runs the builder a second time, which gives the new DataManager the
    // SaveSystem made just above.
    SceneManager::LoadScene("Managers", LoadSceneMode::Single);
    EXPECT_TRUE(Unlocked().empty());
    // The glass asset is the same object as before the reload, so this also shows that the
    // unlocked state lives in the save record and not in the asset.
    EXPECT_FALSE(locked->IsUnlocked());
}

TEST(ItemTables, KeysComeInAuthoredOrderNotNumericOrder) {
    Engine engine;
    SceneManager::SetBuildList({{"Gameplay"}});
    StrawsConfig* straws = nullptr;
    GlassConfig* glasses = nullptr;
    ToppingConfig* toppings = nullptr;
    auto* umbrella = Assets::Create<StrawsInfoSO>("Umbrella");
    umbrella->Type = TypeStraws::umbrela2;
    auto* lime = Assets::Create<StrawsInfoSO>("Lime");
    lime->Type = TypeStraws::lime;
    SceneManager::RegisterBuilder("Gameplay", [&](Scene& s) {
        SceneObject* o = s.CreateObject("Configs");
        straws = o->AddComponent<StrawsConfig>();
        // Keys and values are paired by position. TypeStraws::_1 stands at positions 1 and 3,
        // first with null and then with lime, so the table ends up with three keys and _1 leads to
        // lime.
        straws->_strawsDict.keyData = {TypeStraws::umbrela2, TypeStraws::_1, TypeStraws::lime,
                                       TypeStraws::_1};
        straws->_strawsDict.valueData = {umbrella, nullptr, lime, lime};
        // The lookup is built from the two lists by this call, so both must be filled before it.
        straws->_strawsDict.OnAfterDeserialize();
        glasses = o->AddComponent<GlassConfig>();
        // Sorted by number these would come back as 2, 7, 9; the test wants 7, 2, 9. The null
        // values do not matter, as only the keys are listed.
        glasses->_glassDict.keyData = {TypeGlass::Glass_7, TypeGlass::Glass_2, TypeGlass::Glass_9};
        glasses->_glassDict.valueData = {nullptr, nullptr, nullptr};
        glasses->_glassDict.OnAfterDeserialize();
        toppings = o->AddComponent<ToppingConfig>();
        toppings->_toppingDict.keyData = {TypeTopping::orange, TypeTopping::ice};
        toppings->_toppingDict.valueData = {nullptr, nullptr};
        toppings->_toppingDict.OnAfterDeserialize();
    });
    SceneManager::LoadScene("Gameplay");

    EXPECT_EQ(StrawsConfig::I()->GetAll(),
              (std::vector<TypeStraws>{TypeStraws::umbrela2, TypeStraws::_1, TypeStraws::lime}));
    EXPECT_EQ(GlassConfig::I()->GetAll(),
              (std::vector<TypeGlass>{TypeGlass::Glass_7, TypeGlass::Glass_2, TypeGlass::Glass_9}));
    EXPECT_EQ(ToppingConfig::I()->GetAllTypes(),
              (std::vector<TypeTopping>{TypeTopping::orange, TypeTopping::ice}));
    // A key authored twice keeps its first place and its last value.
    EXPECT_EQ(StrawsConfig::I()->Get(TypeStraws::_1), lime);
    EXPECT_EQ(StrawsConfig::I()->Get(TypeStraws::umbrela2), umbrella);

    // Cleared so that the count below covers just the three lookups that follow. Each asks for a
    // key its table lacks, gets null and logs one error.
    Debug::ClearRecent();
    EXPECT_EQ(StrawsConfig::I()->Get(TypeStraws::apple), nullptr);
    EXPECT_EQ(GlassConfig::I()->Get(TypeGlass::Glass_0).object(), nullptr);
    EXPECT_EQ(ToppingConfig::I()->Get(TypeTopping::kivi).object(), nullptr);
    EXPECT_EQ(Debug::Count(LogLevel::Error, "table has no"), 3u);
}

TEST(ItemAssets, ReadFromJsonWithNamesOrNumbersAndBadElementsLeftOut) {
    Engine engine;
    RegisterItemAssetTypes();
    Debug::ClearRecent();
    // The result counts assets, not elements: Mix is among the 4 although one of its colours and
    // one of its toppings cannot be read.
    ASSERT_EQ(Assets::LoadText(R"([
        {"type": "CocktailInfoSO", "name": "Mix", "WaterColors": ["#FF0000", [0, 0.5, 1], "nope"],
         "Toppings": ["ice", 5, "banana"], "Glass": "Glass_4"},
        {"type": "GlassInfoSO", "name": "G", "Type": 6, "IsDefault": true},
        {"type": "StrawsInfoSO", "name": "S", "Type": "umbrela3"},
        {"type": "ToppingInfoSO", "name": "T", "Type": "ice_heart"}])",
                               "items.json"),
              4);
    auto* mix = Assets::Get<CocktailInfoSO>("Mix");
    ASSERT_NE(mix, nullptr);
    ASSERT_EQ(mix->WaterColors.size(), 2u);
    EXPECT_EQ(mix->WaterColors[0], (Color{1, 0, 0, 1}));
    EXPECT_EQ(mix->WaterColors[1], (Color{0, 0.5f, 1, 1}));
    // Names and numbers may be mixed in one list: 5 is read as cherry, while the unknown "banana"
    // is dropped without leaving a gap.
    EXPECT_EQ(mix->Toppings, (std::vector<TypeTopping>{TypeTopping::ice, TypeTopping::cherry}));
    EXPECT_EQ(mix->Glass, TypeGlass::Glass_4);
    EXPECT_EQ(mix->Icon, nullptr);
    // The message gives the element's place in the authored list, counted from 0, so "nope" is
    // reported as 2 even though the loaded list has no such place.
    EXPECT_TRUE(Debug::Contains(LogLevel::Error, "WaterColors[2]"));
    EXPECT_TRUE(Debug::Contains(LogLevel::Error, "Toppings[2]"));
    EXPECT_EQ(Assets::Get<GlassInfoSO>("G")->Type, TypeGlass::Glass_6);
    EXPECT_TRUE(Assets::Get<GlassInfoSO>("G")->IsDefault);
    EXPECT_EQ(Assets::Get<StrawsInfoSO>("S")->Type, TypeStraws::umbrela3);
    EXPECT_TRUE(Assets::Get<ToppingInfoSO>("T")->IsIce());
}

// Which recipes the list takes: a known glass and at least one colour that could be read. A recipe that
// names no glass at all still starts in Glass_0, as it always did, with a warning.
TEST(ItemAssets, TheRecipeListTakesOnlyRecipesThatCanBePlayed) {
    Engine engine;
    RegisterItemAssetTypes();
    Debug::ClearRecent();
    // The second argument is the source name that the recipe messages repeat, which is why the
    // checks below look for 'tables/Cocktails.json'.
    Assets::LoadText(R"([
        {"type": "CocktailInfoSO", "name": "Good", "WaterColors": ["#FF0000"], "Glass": "Glass_3"},
        {"type": "CocktailInfoSO", "name": "OneOfTwo", "WaterColors": ["#FF0000", "#nope"], "Glass": 4},
        {"type": "CocktailInfoSO", "name": "NoGlass", "WaterColors": ["#00FF00"]},
        {"type": "CocktailInfoSO", "name": "NullGlass", "WaterColors": ["#00FF00"], "Glass": null},
        {"type": "CocktailInfoSO", "name": "BigGlass", "WaterColors": ["#00FF00"], "Glass": 11},
        {"type": "CocktailInfoSO", "name": "NoColour", "WaterColors": [[1, 0]], "Glass": "Glass_1"},
        {"type": "CocktailInfoSO", "name": "Last", "WaterColors": [[0, 0, 1]], "Glass": "Glass_10"}])",
                     "tables/Cocktails.json");
    SceneObject* o = SceneObject::Create("Configs");
    auto* config = o->AddComponent<CocktailConfig>();
    app::FillRecipeTable(*config);
    std::vector<std::string> names;
    for (CocktailInfoSO* recipe : config->CocktailInfos())
        names.push_back(recipe->name());
    // NullGlass has an explicit null, BigGlass asks for 11 when the last glass is 10, and NoColour
    // has a colour of two components. The others stay in file order.
    EXPECT_EQ(names, (std::vector<std::string>{"Good", "OneOfTwo", "NoGlass", "Last"}));
    EXPECT_EQ(Assets::Get<CocktailInfoSO>("NoGlass")->Glass, TypeGlass::Glass_0);
    EXPECT_EQ(Assets::Get<CocktailInfoSO>("OneOfTwo")->WaterColors.size(), 1u);
    EXPECT_EQ(Debug::Count(LogLevel::Warning,
                           "Recipe table 'tables/Cocktails.json', entry 'NoGlass': it names no Glass"),
              1u);
    // Each skipped recipe must be named in exactly one error, and the total of 3 below rules out a
    // skip message for a fourth.
    for (const char* skipped : {"NullGlass", "BigGlass", "NoColour"})
        EXPECT_EQ(Debug::Count(LogLevel::Error,
                               std::string("Recipe table 'tables/Cocktails.json', entry '") + skipped + "'"),
                  1u)
            << skipped;
    EXPECT_EQ(Debug::Count(LogLevel::Error, "entry skipped"), 3u);
}

TEST(ItemAssets, TheGamesItemsCoverEveryMemberAndLoadCleanly) {
    Engine engine;
    RegisterItemAssetTypes();
    Debug::ClearRecent();
    Assets::LoadDirectory(Assets::DefaultFolder() + "/gameplay");
    EXPECT_FALSE(Debug::Contains(LogLevel::Error, ""));

    std::vector<int> glasses, straws, toppings;
    for (auto* g : Assets::All<GlassInfoSO>())
        glasses.push_back(static_cast<int>(g->Type));
    for (auto* s : Assets::All<StrawsInfoSO>())
        straws.push_back(static_cast<int>(s->Type));
    for (auto* t : Assets::All<ToppingInfoSO>())
        toppings.push_back(static_cast<int>(t->Type));
    // Sorted because the order in which assets come back is not the point here. A repeated type
    // then shows as well as a missing one: with two of 3 and no 4 the list runs 3, 3, 5.
    std::sort(glasses.begin(), glasses.end());
    std::sort(straws.begin(), straws.end());
    std::sort(toppings.begin(), toppings.end());
    // Gives 0 up to n - 1, so upTo(11) ends at Glass_10.
    auto upTo = [](int n) {
        std::vector<int> v;
        for (int i = 0; i < n; ++i)
            v.push_back(i);
        return v;
    };
    EXPECT_EQ(glasses, upTo(11));
    EXPECT_EQ(straws, upTo(28));
    EXPECT_EQ(toppings, upTo(20));
    // Some glasses are open from the start, and every recipe has colours to pour.
    int defaults = 0;
    for (auto* g : Assets::All<GlassInfoSO>())
        defaults += g->IsDefault ? 1 : 0;
    EXPECT_GT(defaults, 0);
    // Without this the loop below would pass on an empty list, having checked nothing.
    ASSERT_FALSE(Assets::All<CocktailInfoSO>().empty());
    for (auto* c : Assets::All<CocktailInfoSO>())
        EXPECT_FALSE(c->WaterColors.empty()) << c->name();
}

// The item tables come from four files; one missing from the assets folder leaves its table empty, which
// must not pass unnoticed.
TEST(ItemAssets, AMissingTableFileIsLogged) {
    Engine engine;
    RegisterItemAssetTypes();
    std::string pattern = (std::filesystem::temp_directory_path() / "brimful-tables-XXXXXX").string();
    // mkdtemp writes the final folder name over the X's in the string itself, so the buffer must
    // be writable and root is copied from it only afterwards.
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    const std::string root = pattern;
    std::filesystem::create_directories(root + "/gameplay");
    // Toppings.json is the one left out, and the other three are real copies, so just one file can
    // be reported.
    for (const char* table : {"Cocktails.json", "Glasses.json", "Straws.json"})
        std::filesystem::copy_file(Assets::DefaultFolder() + "/gameplay/" + table,
                                   root + "/gameplay/" + table);
    Debug::ClearRecent();
    Assets::LoadDirectory(root);
    // The return value is the number of missing files. The count further down covers the folder
    // load and this check together, so the missing file may be reported once and not twice.
    EXPECT_EQ(CheckItemTables(root), 1);
    EXPECT_TRUE(Debug::Contains(LogLevel::Error, "Table file missing: " + root + "/gameplay/Toppings.json"));
    EXPECT_EQ(Debug::Count(LogLevel::Error, "Table file missing"), 1u);
    std::filesystem::remove_all(root);

    Debug::ClearRecent();
    // The game's own folder is the counterpart: nothing missing, nothing logged.
    EXPECT_EQ(CheckItemTables(Assets::DefaultFolder()), 0);
    EXPECT_FALSE(Debug::Contains(LogLevel::Error, "Table file"));
}

} // namespace
