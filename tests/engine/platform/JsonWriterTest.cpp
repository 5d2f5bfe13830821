/*
 * Compares JSON text byte by byte, both when chained writer calls build it and when Dump turns a
 * whole nlohmann document into text. The expected output has no spaces and follows the order of
 * the calls or of the document. String cases go straight to AppendString, and some results are
 * also fed to nlohmann's parser, so a matching text must be valid JSON as well.
 */
#include "engine/platform/JsonWriter.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

using engine::JsonWriter;

// Two tests compare against this line, so the key order, the missing spaces and the .0 on whole
// floats all belong to the expected format.
constexpr const char* DefaultSaveLine =
    R"({"Level":0,"Coin":0,"NamePlayer":"","IsRemoveAds":false,"IsHaptic":true,"MusicVolume":1.0,)"
    R"("SoundVolume":1.0,"MasterVolume":1.0,"GlassUnlockeds":[]})";

TEST(JsonWriter, WritesTheDefaultSaveRecordByteForByte) {
    JsonWriter w;
    w.BeginObject();
    w.Key("Level").Int(0);
    w.Key("Coin").Int(std::int64_t{0});
    w.Key("NamePlayer").String("");
    w.Key("IsRemoveAds").Bool(false);
    w.Key("IsHaptic").Bool(true);
    w.Key("MusicVolume").Float(1.0f);
    w.Key("SoundVolume").Float(1.0f);
    w.Key("MasterVolume").Float(1.0f);
    w.Key("GlassUnlockeds").BeginArray().EndArray();
    w.EndObject();
    EXPECT_EQ(w.Text(), DefaultSaveLine);
}

TEST(JsonWriter, DumpsAnOrderedDocumentWithFloatsAsFloats) {
    nlohmann::ordered_json record;
    record["Level"] = 0;
    record["Coin"] = std::int64_t{0};
    record["NamePlayer"] = "";
    record["IsRemoveAds"] = false;
    record["IsHaptic"] = true;
    record["MusicVolume"] = 1.0f;
    record["SoundVolume"] = 1.0f;
    record["MasterVolume"] = 1.0f;
    record["GlassUnlockeds"] = nlohmann::ordered_json::array();
    EXPECT_EQ(JsonWriter::Dump(record), DefaultSaveLine);

    record["MusicVolume"] = 0.1f; // kept as the double 0.10000000149011612
    record["GlassUnlockeds"] = {0, 3, 10};
    // Assigning to an existing key keeps its place, so Coin still comes second in the output
    // although it is set last.
    record["Coin"] = std::int64_t{9000000000};
    EXPECT_EQ(JsonWriter::Dump(record),
              R"({"Level":0,"Coin":9000000000,"NamePlayer":"","IsRemoveAds":false,"IsHaptic":true,)"
              R"("MusicVolume":0.1,"SoundVolume":1.0,"MasterVolume":1.0,"GlassUnlockeds":[0,3,10]})");

    // A plain document is written in its own (sorted) order.
    EXPECT_EQ(JsonWriter::Dump(nlohmann::json{{"b", 1}, {"a", nullptr}}), R"({"a":null,"b":1})");
}

TEST(JsonWriter, NestingPlacesCommasOnlyBetweenItems) {
    JsonWriter w;
    w.BeginArray().BeginObject().EndObject().BeginArray().Int(1).Int(2).EndArray().Null();
    w.BeginObject().Key("x").BeginArray().EndArray().Key("y").BeginObject().Key("z").UInt(
        18446744073709551615u);
    w.EndObject().EndObject().Int(-5).EndArray();
    EXPECT_EQ(w.Text(), R"([{},[1,2],null,{"x":[],"y":{"z":18446744073709551615}},-5])");
    // The third argument turns exceptions off, so a syntax error gives a discarded value and a
    // failed expectation instead of a throw.
    EXPECT_FALSE(nlohmann::json::parse(w.Text(), nullptr, false).is_discarded());
}

TEST(JsonWriter, StringsAreEscapedAndAlwaysValid) {
    // Each byte of a malformed sequence becomes its own U+FFFD (EF BF BD in UTF-8): the cut-off
    // pair gives two, the encoded surrogate three. The control character case passes length 3
    // because its NUL would otherwise end the string.
    const std::pair<std::string, std::string> table[] = {
        {"plain", R"("plain")"},
        {"q\"b\\s/", R"("q\"b\\s/")"},
        {"\b\f\n\r\t", R"("\b\f\n\r\t")"},
        {std::string("\x01\x1f\0", 3), R"("\u0001\u001f\u0000")"},
        {"caf\u00e9 \U0001F379", "\"caf\u00e9 \U0001F379\""},
        {"bad \xff byte", "\"bad \xEF\xBF\xBD byte\""},
        {"cut \xe2\x82", "\"cut \xEF\xBF\xBD\xEF\xBF\xBD\""},
        {"overlong \xc0\xaf", "\"overlong \xEF\xBF\xBD\xEF\xBF\xBD\""},
        {"surrogate \xed\xa0\x80", "\"surrogate \xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD\""},
    };
    for (const auto& [input, expected] : table) {
        std::string out;
        JsonWriter::AppendString(out, input);
        EXPECT_EQ(out, expected);
        // Whatever went in, the text parses.
        EXPECT_FALSE(nlohmann::json::parse(out, nullptr, false).is_discarded()) << out;
    }
    // Valid text survives a round trip unchanged.
    const std::string name = "Zo\u00eb\t\"\\\x01";
    JsonWriter w;
    w.BeginObject().Key(name).String(name).EndObject();
    const nlohmann::json back = nlohmann::json::parse(w.Text());
    EXPECT_EQ(back.at(name).get<std::string>(), name);
}
