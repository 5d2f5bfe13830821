// The item tables and the recipes with one entry that cannot be read, placed first or last in its file:
// the real game starts on a copy of its assets holding that one damaged entry, and every table, the
// recipe list and the glasses' own infos come out exactly as from the clean files, with the damaged entry
// named in the log.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "GameDriver.h"
#include "engine/core/DataAsset.h"
#include "engine/core/Debug.h"
#include "engine/core/SceneObject.h"
#include "gameplay/CocktailConfig.h"
#include "gameplay/CocktailInfoSO.h"
#include "gameplay/GlassBase.h"
#include "gameplay/GlassConfig.h"
#include "gameplay/GlassController.h"
#include "gameplay/GlassInfoSO.h"
#include "gameplay/StrawsConfig.h"
#include "gameplay/StrawsInfoSO.h"
#include "gameplay/ToppingBase.h"
#include "gameplay/ToppingConfig.h"
#include "gameplay/ToppingInfoSO.h"
#include "ui/UIItemCocktail.h"

using namespace engine;
using nlohmann::json;

namespace {

namespace fs = std::filesystem;

std::string Slurp(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

// The names of a table file's entries, in the file's order.
std::vector<std::string> EntryNames(const std::string& table) {
    std::vector<std::string> names;
    for (const json& e : json::parse(Slurp(Assets::DefaultFolder() + "/gameplay/" + table)))
        names.push_back(e.at("name").get<std::string>());
    return names;
}

struct DamagedEntry {
    const char* table;
    const char* entry; // a JSON object named "Broken"
};

// Each entry is read and found wanting: a Type or Glass that names nothing, is of the wrong kind or is
// missing; a recipe with no colour it could pour.
const DamagedEntry kEntries[] = {
    {"Glasses.json", R"({"type": "GlassInfoSO", "name": "Broken", "Type": "Glass_99", "IsDefault": false,
                         "Icon": "sprites/gameplay/glass/glass_3_icon.svg"})"},
    {"Glasses.json", R"({"type": "GlassInfoSO", "name": "Broken", "Type": [0], "IsDefault": false,
                         "Icon": "sprites/gameplay/glass/glass_3_icon.svg"})"},
    {"Glasses.json", R"({"type": "GlassInfoSO", "name": "Broken", "IsDefault": false,
                         "Icon": "sprites/gameplay/glass/glass_3_icon.svg"})"},
    {"Toppings.json", R"({"type": "ToppingInfoSO", "name": "Broken", "Type": "banana",
                          "Icon": "sprites/gameplay/toppings/kivi.svg"})"},
    {"Toppings.json", R"({"type": "ToppingInfoSO", "name": "Broken", "Type": 20,
                          "Icon": "sprites/gameplay/toppings/kivi.svg"})"},
    {"Toppings.json", R"({"type": "ToppingInfoSO", "name": "Broken",
                          "Icon": "sprites/gameplay/toppings/kivi.svg"})"},
    {"Straws.json", R"({"type": "StrawsInfoSO", "name": "Broken", "Type": "bendy",
                        "Icon": "sprites/gameplay/decor/lime.svg"})"},
    {"Straws.json", R"({"type": "StrawsInfoSO", "name": "Broken", "Type": -1,
                        "Icon": "sprites/gameplay/decor/lime.svg"})"},
    {"Straws.json", R"({"type": "StrawsInfoSO", "name": "Broken", "Type": null,
                        "Icon": "sprites/gameplay/decor/lime.svg"})"},
    {"Cocktails.json", R"({"type": "CocktailInfoSO", "name": "Broken", "WaterColors": ["#FF0000"],
                           "Toppings": ["ice"], "Glass": "Glass_99"})"},
    {"Cocktails.json", R"({"type": "CocktailInfoSO", "name": "Broken", "WaterColors": ["#FF0000"],
                           "Toppings": ["ice"], "Glass": 11})"},
    {"Cocktails.json", R"({"type": "CocktailInfoSO", "name": "Broken", "WaterColors": ["#FF0000"],
                           "Toppings": ["ice"], "Glass": {"Glass": 1}})"},
    {"Cocktails.json", R"({"type": "CocktailInfoSO", "name": "Broken", "WaterColors": [],
                           "Toppings": ["ice"], "Glass": "Glass_2"})"},
    {"Cocktails.json", R"({"type": "CocktailInfoSO", "name": "Broken", "WaterColors": ["red"],
                           "Toppings": ["ice"], "Glass": "Glass_2"})"},
    {"Cocktails.json", R"({"type": "CocktailInfoSO", "name": "Broken", "WaterColors": "#FF0000",
                           "Toppings": ["ice"], "Glass": "Glass_2"})"},
    {"Cocktails.json", R"({"type": "CocktailInfoSO", "name": "Broken", "Toppings": ["ice"],
                           "Glass": "Glass_2"})"},
};

struct Case {
    DamagedEntry damaged;
    bool first;
};

void PrintTo(const Case& c, std::ostream* os) {
    *os << c.damaged.table << (c.first ? ", first: " : ", last: ") << c.damaged.entry;
}

std::vector<Case> Cases() {
    std::vector<Case> cases;
    for (const DamagedEntry& e : kEntries)
        for (bool first : {true, false})
            cases.push_back({e, first});
    return cases;
}

class DamagedTablesTest : public GameDriver, public ::testing::WithParamInterface<Case> {
protected:
    void SetUp() override {
        std::string pattern = (fs::temp_directory_path() / "brimful-tables-XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        root_ = pattern;
        // A copy of the game's data files (the folder walk does not follow linked folders) beside its
        // pictures.
        const std::string real = Assets::DefaultFolder();
        for (const char* folder : {"audio", "gameplay", "services", "startup"})
            fs::copy(real + "/" + folder, root_ + "/" + folder, fs::copy_options::recursive);
        fs::create_directory_symlink(real + "/sprites", root_ + "/sprites");
        const Case& c = GetParam();
        json table = json::parse(Slurp(real + "/gameplay/" + c.damaged.table));
        json entry = json::parse(c.damaged.entry);
        if (c.first)
            table.insert(table.begin(), entry);
        else
            table.push_back(entry);
        std::ofstream(root_ + "/gameplay/" + c.damaged.table, std::ios::binary) << table.dump(2);
        // The clean order, read from the real files before the folder is switched.
        glasses_ = EntryNames("Glasses.json");
        straws_ = EntryNames("Straws.json");
        toppings_ = EntryNames("Toppings.json");
        recipes_ = EntryNames("Cocktails.json");
        setenv("BRIMFUL_ASSETS_DIR", root_.c_str(), 1);
        Debug::SetEchoToStderr(false);
        Debug::ClearRecent();
    }
    void TearDown() override {
        unsetenv("BRIMFUL_ASSETS_DIR");
        Debug::SetEchoToStderr(true);
        std::error_code ec;
        fs::remove_all(root_, ec);
        GameDriver::TearDown();
    }

    std::string root_;
    std::vector<std::string> glasses_, straws_, toppings_, recipes_;
};

TEST_P(DamagedTablesTest, TheEntryIsSkippedNamedAndTakesNoOtherItemsPlace) {
    ASSERT_NO_FATAL_FAILURE(Launch());
    const Case& c = GetParam();
    SCOPED_TRACE(std::string(c.damaged.table) + (c.first ? " first: " : " last: ") + c.damaged.entry);

    // Named in the log, with its file, as skipped.
    const std::string file = root_ + "/gameplay/" + c.damaged.table;
    int named = 0;
    for (const auto& line : Debug::Recent())
        named += line.level == LogLevel::Error && line.text.find(file) != std::string::npos &&
                 line.text.find("'Broken'") != std::string::npos &&
                 line.text.find("skipped") != std::string::npos;
    EXPECT_GE(named, 1);

    // Every table as from the clean files: the same keys in the same order, each with its own entry.
    GlassConfig* glasses = GlassConfig::I();
    ASSERT_NE(glasses, nullptr);
    std::vector<std::string> got;
    for (TypeGlass type : glasses->GetAll()) {
        Ref<GlassBase> glass = glasses->Get(type);
        ASSERT_TRUE(glass);
        ASSERT_NE(glass->InfoSO(), nullptr);
        EXPECT_EQ(glass->InfoSO()->Type, type);
        got.push_back(glass->InfoSO()->name());
    }
    EXPECT_EQ(got, glasses_);
    // The glass objects on the counter carry the same infos (the pickers read their icons and locks).
    for (const auto& [type, glass] : GlassController::I()->_glassDict) {
        ASSERT_TRUE(glass);
        EXPECT_EQ(glass->InfoSO()->name(), "Glass_" + std::to_string(static_cast<int>(type)));
        EXPECT_EQ(glass->InfoSO()->Type, type);
    }
    EXPECT_TRUE(GlassController::I()->_glassDict.find(TypeGlass::Glass_0)->second->InfoSO()->IsUnlocked());

    got.clear();
    for (TypeStraws type : StrawsConfig::I()->GetAll()) {
        StrawsInfoSO* info = StrawsConfig::I()->Get(type);
        ASSERT_NE(info, nullptr);
        EXPECT_EQ(info->Type, type);
        got.push_back(info->name());
    }
    EXPECT_EQ(got, straws_);

    got.clear();
    for (TypeTopping type : ToppingConfig::I()->GetAllTypes()) {
        Ref<ToppingBase> topping = ToppingConfig::I()->Get(type);
        ASSERT_TRUE(topping);
        ASSERT_NE(topping->InfoSO(), nullptr);
        EXPECT_EQ(topping->InfoSO()->Type, type);
        got.push_back(topping->InfoSO()->name());
    }
    EXPECT_EQ(got, toppings_);

    // The recipe list holds only recipes that can be played, and shows exactly those.
    got.clear();
    for (CocktailInfoSO* recipe : CocktailConfig::I()->CocktailInfos())
        got.push_back(recipe->name());
    EXPECT_EQ(got, recipes_);
    std::vector<std::string> tiles;
    for (UIItemCocktail* tile : FindObjectsOfType<UIItemCocktail>(true))
        if (tile->_infoSO) tiles.push_back(tile->_infoSO->name());
    for (const std::string& name : tiles)
        EXPECT_NE(name, "Broken");
}

std::string CaseName(const ::testing::TestParamInfo<Case>& info) {
    std::string table = info.param.damaged.table;
    table = table.substr(0, table.find('.'));
    return table + "_" + std::to_string(info.index / 2) + (info.param.first ? "_First" : "_Last");
}

INSTANTIATE_TEST_SUITE_P(Tables, DamagedTablesTest, ::testing::ValuesIn(Cases()), CaseName);

} // namespace
