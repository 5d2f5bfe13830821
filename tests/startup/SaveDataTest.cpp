// The save record's text: the exact format, round trips, and what reading accepts and refuses.
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include "startup/SaveData.h"

namespace {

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
    d.NamePlayer = "Zo\"e\\\n\xC3\xA9";
    d.IsRemoveAds = true;
    d.IsHaptic = false;
    d.MusicVolume = 0.0f;
    d.SoundVolume = 0.75f;
    d.MasterVolume = 0.1f;
    d.GlassUnlockeds = {TypeGlass::Glass_10, TypeGlass::Glass_0, TypeGlass::Glass_10};
    EXPECT_EQ(d.ToJson(), R"({"Level":12,"Coin":9000000000,"NamePlayer":"Zo\"e\\\n)"
                          "\xC3\xA9"
                          R"(","IsRemoveAds":true,"IsHaptic":false,"MusicVolume":0.0,"SoundVolume":0.75,)"
                          R"("MasterVolume":0.1,"GlassUnlockeds":[10,0,10]})");
}

TEST(SaveDataFormat, RecordsReadBackEqual) {
    std::vector<SaveData> records(4);
    records[1].Level = -3;
    records[1].Coin = std::numeric_limits<int64_t>::min();
    records[1].NamePlayer = "\x01 tab\t \xF0\x9F\x8D\xB9";
    records[2].Level = std::numeric_limits<int32_t>::max();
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
    EXPECT_EQ(spaced->Level, 4);
    EXPECT_EQ(spaced->SoundVolume, 1.0f);
}

TEST(SaveDataReading, TextThatIsNoRecordIsRefusedWithAReason) {
    const std::vector<std::string> refused = {
        "",
        "   ",
        "{\"Level\":1",
        "[]",
        "\"save\"",
        R"({"Level":"three"})",
        R"({"Level":1.5})",
        R"({"Level":3000000000})",
        R"({"Coin":true})",
        R"({"NamePlayer":7})",
        R"({"IsHaptic":1})",
        R"({"MusicVolume":"1.0"})",
        R"({"MasterVolume":1e60})",
        R"({"GlassUnlockeds":{}})",
        R"({"GlassUnlockeds":[1,"Glass_2"]})",
    };
    for (const std::string& text : refused) {
        std::string why;
        EXPECT_FALSE(SaveData::FromJson(text, &why).has_value()) << text;
        EXPECT_FALSE(why.empty()) << text;
    }
}

} // namespace
