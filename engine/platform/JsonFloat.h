#pragma once
// 32-bit floats as JSON text.
//
// Format gives the shortest decimal text that reads back to the same float, both through a float parser
// and through a JSON library that parses numbers as doubles and then narrows them (the file readers do
// this; for one float in four billion, 7.0385307e-26, the shortest text is one digit short for that path,
// so it gets the extra digit). The text always holds a decimal point or an exponent, so a reader can tell
// it from an integer:
//   1 -> "1.0", 0 -> "0.0", -0 -> "-0.0", 0.75 -> "0.75", 0.1f -> "0.1", 123456 -> "123456.0".
// Plain notation is used for magnitudes from 1e-4 up to below 1e16, scientific notation otherwise, with a
// bare exponent (no '+', no leading zeros): 1e-7f -> "1e-7", 3.4028235e38f -> "3.4028235e38".
// JSON has no NaN or infinity: those are written as "null", which the readers treat as a missing value.
#include <optional>
#include <string>
#include <string_view>

namespace engine {

class JsonFloat {
public:
    static std::string Format(float value);
    static void AppendTo(std::string& out, float value);
    // Reads a JSON number (integer or not) as a float; no value for anything else, for text left over,
    // or for a number beyond the float range.
    static std::optional<float> Parse(std::string_view text);
};

} // namespace engine
