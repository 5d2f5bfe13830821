#include "engine/platform/JsonFloat.h"

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <system_error>

namespace engine {
namespace {

struct Decimal {
    bool negative = false;
    std::string digits; // significant digits, no leading zeros (a single "0" for zero)
    int exponent = 0;   // the value is 0.d1d2d3... * 10^(exponent + 1), i.e. d1 is the 10^exponent digit
};

// Splits to_chars' scientific text ("-1.2345e-07") into its sign, digits and exponent.
Decimal Split(const char* first, const char* last) {
    Decimal d;
    const char* p = first;
    if (p != last && *p == '-') {
        d.negative = true;
        ++p;
    }
    for (; p != last && *p != 'e'; ++p)
        if (*p != '.') d.digits.push_back(*p);
    if (p != last) std::from_chars(p + (p[1] == '+' ? 2 : 1), last, d.exponent);
    return d;
}

bool ReadsBackThroughDouble(const char* first, const char* last, float value) {
    std::string text(first, last);
    return static_cast<float>(std::strtod(text.c_str(), nullptr)) == value;
}

void Layout(std::string& out, const Decimal& d) {
    if (d.negative) out.push_back('-');
    const int n = static_cast<int>(d.digits.size());
    const int e = d.exponent;
    if (e >= -4 && e < 16) {
        if (e >= 0) {
            for (int i = 0; i <= e; ++i)
                out.push_back(i < n ? d.digits[i] : '0');
            out.push_back('.');
            if (n > e + 1)
                out.append(d.digits, static_cast<std::size_t>(e + 1));
            else
                out.push_back('0');
        } else {
            out += "0.";
            out.append(static_cast<std::size_t>(-e - 1), '0');
            out += d.digits;
        }
        return;
    }
    out.push_back(d.digits[0]);
    if (n > 1) {
        out.push_back('.');
        out.append(d.digits, 1);
    }
    out.push_back('e');
    out += std::to_string(e);
}

} // namespace

void JsonFloat::AppendTo(std::string& out, float value) {
    if (!std::isfinite(value)) {
        out += "null";
        return;
    }
    char buffer[48];
    auto result = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::scientific);
    if (!ReadsBackThroughDouble(buffer, result.ptr, value)) {
        // Add digits until the double path agrees too (one more is always enough in practice; nine
        // significant digits always identify a float).
        Decimal shortest = Split(buffer, result.ptr);
        for (int precision = static_cast<int>(shortest.digits.size()); precision <= 9; ++precision) {
            result = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::scientific,
                                   precision);
            if (ReadsBackThroughDouble(buffer, result.ptr, value)) break;
        }
    }
    Decimal d = Split(buffer, result.ptr);
    while (d.digits.size() > 1 && d.digits.back() == '0')
        d.digits.pop_back();
    Layout(out, d);
}

std::string JsonFloat::Format(float value) {
    std::string out;
    AppendTo(out, value);
    return out;
}

std::optional<float> JsonFloat::Parse(std::string_view text) {
    // from_chars also takes "inf" and "nan", which are not JSON numbers.
    const std::size_t first = !text.empty() && text[0] == '-' ? 1 : 0;
    if (text.size() <= first || text[first] < '0' || text[first] > '9') return std::nullopt;
    float value = 0.0f;
    auto result = std::from_chars(text.data(), text.data() + text.size(), value);
    if (result.ec != std::errc() || result.ptr != text.data() + text.size()) return std::nullopt;
    return value;
}

} // namespace engine
