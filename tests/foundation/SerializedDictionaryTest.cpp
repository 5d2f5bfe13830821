// Tables stored as two parallel lists: building the dictionary after load, the lists before save, and
// the JSON form.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "audio/AudioCueSO.h"
#include "engine/core/DataAsset.h"
#include "engine/core/Debug.h"
#include "engine/core/Engine.h"
#include "foundation/GlassDict.h"
#include "foundation/SerializedDictionary.h"
#include "foundation/SoundDataDictionary.h"
#include "foundation/StrawsDict.h"
#include "foundation/ToppingDict.h"

using namespace engine;

namespace {

enum class Fruit { Lime, Cherry, Mint };

class FruitTable : public SerializedDictionary<Fruit, std::string> {};

FruitTable Lists(std::vector<Fruit> keys, std::vector<std::string> values) {
    FruitTable t;
    t.keyData = std::move(keys);
    t.valueData = std::move(values);
    t.OnAfterDeserialize();
    return t;
}

// An asset holding a table, as the configuration holders do.
class TableHolder : public DataAsset {
    ENGINE_ASSET(TableHolder)
public:
    SoundDataDictionary table;
    void Read(AssetReader& reader) override {
        table.Read(reader, "_mapper",
                   DictionaryJson::EnumKey<TypeSound>({{"SFX_Click", static_cast<TypeSound>(0)},
                                                       {"SFX_Back", static_cast<TypeSound>(1)},
                                                       {"SFX_Drop", static_cast<TypeSound>(2)}}),
                   DictionaryJson::AssetValue<AudioCueSO>());
    }
};

} // namespace

TEST(SerializedDictionaryTest, LoadBuildsPairsUpToTheShorterListAndLeavesTheListsAlone) {
    struct Case {
        const char* what;
        std::vector<Fruit> keys;
        std::vector<std::string> values;
        std::size_t pairs;
    } cases[] = {
        {"equal", {Fruit::Lime, Fruit::Cherry}, {"green", "red"}, 2},
        {"more keys", {Fruit::Lime, Fruit::Cherry, Fruit::Mint}, {"green", "red"}, 2},
        {"more values", {Fruit::Lime}, {"green", "red", "blue"}, 1},
        {"empty", {}, {}, 0},
        {"no values", {Fruit::Mint}, {}, 0},
    };
    for (const Case& c : cases) {
        FruitTable t = Lists(c.keys, c.values);
        EXPECT_EQ(t.size(), c.pairs) << c.what;
        EXPECT_EQ(t.keyData, c.keys) << c.what;
        EXPECT_EQ(t.valueData, c.values) << c.what;
        for (std::size_t i = 0; i < c.pairs; ++i)
            EXPECT_EQ(t.at(c.keys[i]), c.values[i]) << c.what;
    }

    // The surplus stays in the lists until a save drops it.
    FruitTable t = Lists({Fruit::Lime, Fruit::Cherry, Fruit::Mint}, {"green", "red"});
    EXPECT_FALSE(t.ContainsKey(Fruit::Mint));
    t.OnBeforeSerialize();
    EXPECT_EQ(t.keyData.size(), 2u);
    EXPECT_EQ(t.valueData.size(), 2u);
}

TEST(SerializedDictionaryTest, RepeatedKeyKeepsTheLaterValueAndASaveListsItOnce) {
    FruitTable t = Lists({Fruit::Lime, Fruit::Cherry, Fruit::Lime}, {"first", "red", "last"});
    ASSERT_EQ(t.size(), 2u);
    EXPECT_EQ(t.at(Fruit::Lime), "last");
    std::string v;
    EXPECT_TRUE(t.TryGetValue(Fruit::Cherry, v));
    EXPECT_EQ(v, "red");
    EXPECT_FALSE(t.TryGetValue(Fruit::Mint, v));

    t.OnBeforeSerialize();
    ASSERT_EQ(t.keyData.size(), 2u);
    ASSERT_EQ(t.valueData.size(), 2u);
    for (std::size_t i = 0; i < t.keyData.size(); ++i)
        EXPECT_EQ(t.at(t.keyData[i]), t.valueData[i]);
    EXPECT_EQ(std::count(t.keyData.begin(), t.keyData.end(), Fruit::Lime), 1);
}

TEST(SerializedDictionaryTest, SaveThenLoadReproducesTheDictionary) {
    FruitTable t;
    t[Fruit::Lime] = "green";
    t[Fruit::Cherry] = "red";
    t[Fruit::Mint] = "pale";
    t.OnBeforeSerialize();
    FruitTable copy;
    copy.keyData = t.keyData;
    copy.valueData = t.valueData;
    copy.OnAfterDeserialize();
    using Map = FruitTable::Map;
    EXPECT_EQ(static_cast<const Map&>(copy), static_cast<const Map&>(t));

    // Loading again replaces, it does not merge.
    copy[Fruit::Lime] = "changed";
    copy.keyData = {Fruit::Mint};
    copy.valueData = {"only"};
    copy.OnAfterDeserialize();
    EXPECT_EQ(copy.size(), 1u);
    EXPECT_EQ(copy.at(Fruit::Mint), "only");
}

TEST(SerializedDictionaryTest, SaveListsThePairsInTheOrderTheyWereAdded) {
    // The item tables show their entries in the order they were authored; a save that listed them in
    // hash order would reshuffle every picker the next time the data is stored.
    enum class Letter { A, B, C, D, E };
    class LetterTable : public SerializedDictionary<Letter, int> {};
    const std::vector<Letter> order = {Letter::C, Letter::A, Letter::E, Letter::B};

    LetterTable made; // entries put in by code
    for (std::size_t i = 0; i < order.size(); ++i)
        made[order[i]] = static_cast<int>(i);
    made.OnBeforeSerialize();
    EXPECT_EQ(made.keyData, order);
    EXPECT_EQ(made.valueData, (std::vector<int>{0, 1, 2, 3}));

    LetterTable loaded; // the saved lists loaded and saved again
    loaded.keyData = made.keyData;
    loaded.valueData = made.valueData;
    loaded.OnAfterDeserialize();
    loaded.OnBeforeSerialize();
    EXPECT_EQ(loaded.keyData, order);
    EXPECT_EQ(loaded.valueData, (std::vector<int>{0, 1, 2, 3}));
    std::vector<Letter> walked;
    for (const auto& entry : loaded)
        walked.push_back(entry.first);
    EXPECT_EQ(walked, order);

    // A repeated key keeps its first place; a removed key leaves the rest in order and one added later
    // comes last.
    loaded.keyData = {Letter::C, Letter::A, Letter::C, Letter::E, Letter::B};
    loaded.valueData = {1, 2, 3, 4, 5};
    loaded.OnAfterDeserialize();
    loaded.erase(Letter::A);
    loaded[Letter::D] = 6;
    loaded.OnBeforeSerialize();
    EXPECT_EQ(loaded.keyData, (std::vector<Letter>{Letter::C, Letter::E, Letter::B, Letter::D}));
    EXPECT_EQ(loaded.valueData, (std::vector<int>{3, 4, 5, 6}));

    // Text keys, whose hash order has nothing to do with the order they came in.
    class NameTable : public SerializedDictionary<std::string, int> {};
    NameTable names;
    std::vector<std::string> words = {"zest", "ice", "mint", "lime", "cherry", "orange", "apple", "kiwi"};
    for (const std::string& w : words)
        names[w] = static_cast<int>(w.size());
    names.OnBeforeSerialize();
    EXPECT_EQ(names.keyData, words);
    NameTable copy = names; // copies keep the order too (the sound manager copies its table)
    copy.OnBeforeSerialize();
    EXPECT_EQ(copy.keyData, words);
}

TEST(SerializedDictionaryTest, ConcreteTablesKeyByTheirEnumerations) {
    Engine engine;
    auto* click = Assets::Create<AudioCueSO>("Click");
    SoundDataDictionary sounds;
    sounds.keyData = {static_cast<TypeSound>(0), static_cast<TypeSound>(3)};
    sounds.valueData = {click, nullptr};
    sounds.OnAfterDeserialize();
    EXPECT_EQ(sounds.at(static_cast<TypeSound>(0)), click);
    EXPECT_TRUE(sounds.ContainsKey(static_cast<TypeSound>(3)));

    GlassDict glasses;
    StrawsDict straws;
    ToppingDict toppings;
    glasses.keyData = {static_cast<TypeGlass>(1)};
    glasses.valueData = {nullptr};
    glasses.OnAfterDeserialize();
    straws.OnAfterDeserialize();
    toppings.OnAfterDeserialize();
    EXPECT_EQ(glasses.size(), 1u);
    EXPECT_EQ(glasses.at(static_cast<TypeGlass>(1)).object(), nullptr);
    EXPECT_TRUE(straws.empty());
    EXPECT_TRUE(toppings.empty());
}

TEST(SerializedDictionaryTest, JsonListsBuildTheTableAndUnreadableEntriesDropTheirPairOnly) {
    Engine engine;
    Assets::RegisterType<TableHolder>("TableHolder");
    RegisterSoundCueAssetTypes();
    Assets::LoadText(R"([
        {"type": "AudioCueSO", "name": "CueClick"},
        {"type": "AudioCueSO", "name": "CueBack"},
        {"type": "TableHolder", "name": "Sounds",
         "_mapper": {"keyData": ["SFX_Click", "SFX_Nope", 1, "SFX_Click", "SFX_Drop"],
                     "valueData": ["CueBack", "CueBack", "CueBack", "CueClick"]}}
    ])",
                     "sounds.json");
    auto* holder = Assets::Get<TableHolder>("Sounds");
    ASSERT_NE(holder, nullptr);
    const SoundDataDictionary& t = holder->table;
    // "SFX_Nope" is logged and its position dropped from both lists; the rest stay paired, the repeated
    // SFX_Click takes the later value and SFX_Drop has no value to pair with.
    EXPECT_TRUE(Debug::Contains(LogLevel::Error, "_mapper.keyData[1]"));
    EXPECT_EQ(t.keyData.size(), 4u);
    EXPECT_EQ(t.valueData.size(), 3u);
    ASSERT_EQ(t.size(), 2u);
    EXPECT_EQ(t.at(static_cast<TypeSound>(0)), Assets::Get<AudioCueSO>("CueClick"));
    EXPECT_EQ(t.at(static_cast<TypeSound>(1)), Assets::Get<AudioCueSO>("CueBack"));
}

TEST(SerializedDictionaryTest, MalformedTableFieldIsLoggedAndLeavesAnEmptyTable) {
    Engine engine;
    Assets::RegisterType<TableHolder>("TableHolder");
    Assets::LoadText(R"({"type": "TableHolder", "name": "Broken", "_mapper": [1, 2]})", "broken.json");
    auto* holder = Assets::Get<TableHolder>("Broken");
    ASSERT_NE(holder, nullptr);
    EXPECT_TRUE(holder->table.empty());
    EXPECT_TRUE(Debug::Contains(LogLevel::Error, "'broken.json'"));
}
