/*
 * Checks that a float turned into JSON text comes back as exactly the same float, whether read by
 * a float parser or by a library that parses doubles and narrows them. Format is tested against
 * fixed texts, then together with Parse over a wide spread of values, and Parse alone against text
 * it must refuse.
 */
#include "engine/platform/JsonFloat.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <bit>
#include <cstdint>
#include <limits>

using engine::JsonFloat;

TEST(JsonFloat, FormatTable) {
    const std::pair<float, const char*> table[] = {
        {1.0f, "1.0"},
        {0.0f, "0.0"},
        {-0.0f, "-0.0"},
        {0.75f, "0.75"},
        {0.1f, "0.1"},
        {0.5f, "0.5"},
        {-2.5f, "-2.5"},
        {1e-7f, "1e-7"},
        {1e-10f, "1e-10"},
        {0.0001f, "0.0001"},
        {0.00001f, "1e-5"},
        {123456.0f, "123456.0"},
        {16777216.0f, "16777216.0"},
        {1e15f, "1000000000000000.0"},
        {1e16f, "1e16"},
        {3.4028235e38f, "3.4028235e38"},
        {-3.4028235e38f, "-3.4028235e38"},
        {std::numeric_limits<float>::min(), "1.1754944e-38"},
        {std::numeric_limits<float>::denorm_min(), "1e-45"},
        {0.3f, "0.3"},
        {2.0f / 3.0f, "0.6666667"},
        // The shortest text, 7.038531e-26, narrows to its neighbour when read as a double first.
        {7.0385307e-26f, "7.0385307e-26"},
        {std::numeric_limits<float>::quiet_NaN(), "null"},
        {std::numeric_limits<float>::infinity(), "null"},
        {-std::numeric_limits<float>::infinity(), "null"},
    };
    // Whole numbers keep a ".0". Exponents start at 1e16 and below 0.0001. Values JSON cannot
    // express become null.
    for (const auto& [value, text] : table)
        EXPECT_EQ(JsonFloat::Format(value), text) << value;
}

// Over a spread of bit patterns: the text reads back to the same float through a double-parsing JSON
// library and through a float parser, and always looks like a non-integer.
TEST(JsonFloat, EveryTextReadsBackExactly) {
    // Stops before 0x7f800000, the pattern of infinity, so every value is finite. The step visits
    // about 20,000 patterns, each with both signs.
    for (std::uint64_t bits = 0; bits < 0x7f800000u; bits += 104729) {
        for (std::uint32_t sign : {0u, 0x80000000u}) {
            const float value = std::bit_cast<float>(static_cast<std::uint32_t>(bits) | sign);
            const std::string text = JsonFloat::Format(value);
            ASSERT_NE(text.find_first_of(".e"), std::string::npos) << text;
            const nlohmann::json parsed = nlohmann::json::parse(text);
            ASSERT_TRUE(parsed.is_number_float()) << text;
            // Compares bits because -0.0 and 0.0 are equal as values, and a lost sign would go
            // unnoticed.
            ASSERT_EQ(std::bit_cast<std::uint32_t>(static_cast<float>(parsed.get<double>())),
                      std::bit_cast<std::uint32_t>(value))
                << text;
            ASSERT_EQ(JsonFloat::Parse(text), value) << text;
        }
    }
}

TEST(JsonFloat, ParseTakesJsonNumbersOnly) {
    EXPECT_EQ(JsonFloat::Parse("1"), 1.0f);
    EXPECT_EQ(JsonFloat::Parse("-0.25"), -0.25f);
    EXPECT_EQ(JsonFloat::Parse("3.4028235e38"), 3.4028235e38f);
    // 1e39 is a valid JSON number but exceeds the largest float, so it is refused rather than
    // turned into infinity.
    for (const char* bad : {"", "abc", "inf", "nan", "-inf", "1.5x", " 1", "1e39", "+1"})
        EXPECT_EQ(JsonFloat::Parse(bad), std::nullopt) << bad;
}
