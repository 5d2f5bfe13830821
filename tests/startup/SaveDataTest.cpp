// The save record's text: the exact format, round trips, and what reading accepts and refuses.
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include "startup/SaveData.h"

namespace {

// Member order and number form are part of the expected text. Haptic starts on and the volumes
// start at 1.0, so a default record is not simply all zeros.
constexpr const char* DefaultRecord =
    R"({"Level":0,"Coin":0,"NamePlayer":"","IsRemoveAds":false,"IsHaptic":true,"MusicVolume":1.0,)"
    R"("SoundVolume":1.0,"MasterVolume":1.0,"GlassUnlockeds":[]})";

TEST(SaveDataFormat, NewRecordIsWrittenByteForByte) {
    EXPECT_EQ(SaveData{}.ToJson(), DefaultRecord);
}

TEST(SaveDataFormat, MembersInOrderWithFloatsAlwaysDecimalAndGlassesAsNumbers) {
    SaveData d;
    d.Level = 12;
    d.Coin = 9000000000LL; // beyond 32 bits
    // A quote, a backslash and a newline, which must be escaped, then a two-byte UTF-8 letter,
    // which must be written as it is. The expected text puts that letter in an ordinary literal
    // because a raw one would not turn \xC3 into a byte.
    d.NamePlayer = "Zo\"e\\\n\xC3\xA9";
    d.IsRemoveAds = true;
    d.IsHaptic = false;
    d.MusicVolume = 0.0f;
    d.SoundVolume = 0.75f;
    // As a double this float is about 0.10000000149, so the expected 0.1 requires the text to be
    // made from float precision.
    d.MasterVolume = 0.1f;
    // Out of order and with a duplicate: the list is written as it stands, neither sorted nor
    // reduced.
    d.GlassUnlockeds = {TypeGlass::Glass_10, TypeGlass::Glass_0, TypeGlass::Glass_10};
    EXPECT_EQ(d.ToJson(), R"({"Level":12,"Coin":9000000000,"NamePlayer":"Zo\"e\\\n)"
                          "\xC3\xA9"
                          R"(","IsRemoveAds":true,"IsHaptic":false,"MusicVolume":0.0,"SoundVolume":0.75,)"
                          R"("MasterVolume":0.1,"GlassUnlockeds":[10,0,10]})");
}

TEST(SaveDataFormat, RecordsReadBackEqual) {
    // The first record stays at its defaults; the others take extreme or awkward values.
    std::vector<SaveData> records(4);
    records[1].Level = -3;
    records[1].Coin = std::numeric_limits<int64_t>::min();
    records[1].NamePlayer = "\x01 tab\t \xF0\x9F\x8D\xB9";
    records[2].Level = std::numeric_limits<int32_t>::max();
    // A double cannot hold this value exactly, so reading coins through one would fail the
    // comparison.
    records[2].Coin = std::numeric_limits<int64_t>::max();
    records[2].MusicVolume = 1e-7f;
    records[2].SoundVolume = 0.33333334f;
    records[2].MasterVolume = 0.5f;
    records[3].GlassUnlockeds = {TypeGlass::Glass_3, TypeGlass::Glass_7, TypeGlass::Glass_3};
    records[3].IsHaptic = false;
    for (const SaveData& d : records) {
        std::string text = d.ToJson();
        auto back = SaveData::FromJson(text);
        ASSERT_TRUE(back.has_value()) << text;
        EXPECT_EQ(*back, d) << text;
        // Writing the record again must give the same text, so repeated loads and saves do not
        // drift.
        EXPECT_EQ(back->ToJson(), text);
    }
}

TEST(SaveDataReading, MissingMembersKeepDefaultsUnknownOnesAreSkipped) {
    auto d = SaveData::FromJson(R"({"Coin":40,"Extra":{"deep":[1,2]},"GlassUnlockeds":[2],"Later":null})");
    ASSERT_TRUE(d.has_value());
    SaveData expected;
    expected.Coin = 40;
    expected.GlassUnlockeds = {TypeGlass::Glass_2};
    EXPECT_EQ(*d, expected);

    // Members in another order and whitespace read the same; a volume written as null (not a number
    // when saved) keeps its default.
    auto spaced = SaveData::FromJson(" {\n \"IsHaptic\" : false, \"Level\": 4.0, \"SoundVolume\": null } ");
    ASSERT_TRUE(spaced.has_value());
    EXPECT_FALSE(spaced->IsHaptic);
    // 4.0 counts as a whole number, while 1.5 is refused for the same member in the wrong-kind
    // test.
    EXPECT_EQ(spaced->Level, 4);
    EXPECT_EQ(spaced->SoundVolume, 1.0f);
}

TEST(SaveDataReading, OnlyTextThatIsNotAJsonObjectIsNoRecord) {
    // Blank or cut-off text, and valid JSON whose top level is something other than an object.
    const std::vector<std::string> refused = {"", "   ", "{\"Level\":1", "[]", "\"save\"", "7", "null"};
    for (const std::string& text : refused) {
        std::string why;
        EXPECT_FALSE(SaveData::FromJson(text, &why).has_value()) << text;
        EXPECT_FALSE(why.empty()) << text;
    }
}

// One member of the wrong kind costs that member only: it takes its default with a warning naming it, and
// every other member is read.
TEST(SaveDataReading, AMemberOfTheWrongKindTakesItsDefaultAndTheRestIsKept) {
    struct Case {
        const char* member;
        std::string value;
    };
    // Some values have the right kind but do not fit: 3000000000 is over the 32-bit limit of
    // 2147483647, 1e30 is beyond 64 bits, and 1e60 is beyond a float.
    const std::vector<Case> cases = {
        {"Level", R"("three")"},    {"Level", "1.5"},         {"Level", "3000000000"},
        {"Coin", "true"},           {"Coin", "1e30"},         {"NamePlayer", "7"},
        {"IsRemoveAds", R"("no")"}, {"IsHaptic", "1"},        {"MusicVolume", R"("1.0")"},
        {"SoundVolume", "[]"},      {"MasterVolume", "1e60"}, {"GlassUnlockeds", "{}"},
    };
    // Every member differs from its default, so a neighbour wrongly reset along with the bad
    // member would be noticed.
    SaveData played;
    played.Level = 7;
    played.Coin = 123;
    played.NamePlayer = "Ann";
    played.IsRemoveAds = true;
    played.IsHaptic = false;
    played.MusicVolume = 0.25f;
    played.SoundVolume = 0.5f;
    played.MasterVolume = 0.75f;
    played.GlassUnlockeds = {TypeGlass::Glass_2, TypeGlass::Glass_5};
    const std::string good = played.ToJson();
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.member) + " = " + c.value);
        // The played record with that one member's value replaced.
        const std::string key = std::string("\"") + c.member + "\":";
        std::size_t at = good.find(key) + key.size();
        // The value ends at the next comma or brace. For Level, `at` is 9 and `end` is 10, so just
        // the 7 is replaced. A list has commas of its own, as in [2,5], so the search starts at
        // its closing bracket.
        std::size_t end = good.find_first_of(",}", good[at] == '[' ? good.find(']', at) : at);
        std::string text = good.substr(0, at) + c.value + good.substr(end);

        std::vector<std::string> warnings;
        auto d = SaveData::FromJson(text, nullptr, &warnings);
        ASSERT_TRUE(d.has_value()) << text;
        SaveData expected = played;
        SaveData defaults;
        const std::string m = c.member;
        if (m == "Level") expected.Level = defaults.Level;
        if (m == "Coin") expected.Coin = defaults.Coin;
        if (m == "NamePlayer") expected.NamePlayer = defaults.NamePlayer;
        if (m == "IsRemoveAds") expected.IsRemoveAds = defaults.IsRemoveAds;
        if (m == "IsHaptic") expected.IsHaptic = defaults.IsHaptic;
        if (m == "MusicVolume") expected.MusicVolume = defaults.MusicVolume;
        if (m == "SoundVolume") expected.SoundVolume = defaults.SoundVolume;
        if (m == "MasterVolume") expected.MasterVolume = defaults.MasterVolume;
        if (m == "GlassUnlockeds") expected.GlassUnlockeds = defaults.GlassUnlockeds;
        EXPECT_EQ(*d, expected) << text;
        // Must stop the test on failure, since the next line reads the first warning.
        ASSERT_EQ(warnings.size(), 1u) << text;
        EXPECT_NE(warnings[0].find("\"" + m + "\""), std::string::npos) << warnings[0];
    }
}

TEST(SaveDataReading, AGlassListKeepsTheGlassesItCanRead) {
    std::vector<std::string> warnings;
    auto d = SaveData::FromJson(R"({"Level":3,"GlassUnlockeds":[1,"Glass_2",4,5000000000,6]})", nullptr,
                                &warnings);
    ASSERT_TRUE(d.has_value());
    EXPECT_EQ(d->Level, 3);
    // The string and the number beyond 32 bits are dropped with one warning each; the rest keep
    // their order.
    EXPECT_EQ(d->GlassUnlockeds,
              (std::vector<TypeGlass>{TypeGlass::Glass_1, TypeGlass::Glass_4, TypeGlass::Glass_6}));
    ASSERT_EQ(warnings.size(), 2u);
    EXPECT_NE(warnings[0].find("\"GlassUnlockeds\""), std::string::npos) << warnings[0];
}

} // namespace
