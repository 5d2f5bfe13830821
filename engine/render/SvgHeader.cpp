#include "engine/render/SvgHeader.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <string>

namespace engine {
namespace {

// The quoted value of an attribute of the tag, or false when the tag has no such attribute.
bool Attribute(std::string_view tag, const char* name, std::string_view& value) {
    const std::size_t nameLength = std::strlen(name);
    for (std::size_t p = tag.find(name); p != std::string_view::npos; p = tag.find(name, p + 1)) {
        // Whole attribute names only ("width", not "stroke-width").
        if (p == 0 || !std::strchr(" \t\r\n", tag[p - 1])) continue;
        std::size_t q = tag.find_first_not_of(" \t\r\n", p + nameLength);
        if (q == std::string_view::npos || tag[q] != '=') continue;
        q = tag.find_first_not_of(" \t\r\n", q + 1);
        if (q == std::string_view::npos || (tag[q] != '"' && tag[q] != '\'')) return false;
        const std::size_t end = tag.find(tag[q], q + 1);
        if (end == std::string_view::npos) return false;
        value = tag.substr(q + 1, end - q - 1);
        return true;
    }
    return false;
}

// A plain decimal number at the front of the text (after spaces or a comma), as the SVG loader reads them:
// no hexadecimal, no "inf" or "nan". `rest` is what follows it.
bool Number(std::string_view text, double& out, std::string_view& rest) {
    std::size_t i = text.find_first_not_of(" \t\r\n,");
    if (i == std::string_view::npos) return false;
    const std::size_t start = i;
    auto digits = [&] {
        const std::size_t from = i;
        while (i < text.size() && text[i] >= '0' && text[i] <= '9')
            ++i;
        return i - from;
    };
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) ++i;
    std::size_t count = digits();
    if (i < text.size() && text[i] == '.') {
        ++i;
        count += digits();
    }
    if (count == 0) return false;
    if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
        std::size_t mark = i++;
        if (i < text.size() && (text[i] == '+' || text[i] == '-')) ++i;
        if (digits() == 0) i = mark; // "1em": the e starts the unit
    }
    const std::string number(text.substr(start, i - start));
    out = std::strtod(number.c_str(), nullptr);
    if (!std::isfinite(out)) return false;
    rest = text.substr(i);
    return true;
}

std::string_view Trimmed(std::string_view text) {
    const std::size_t a = text.find_first_not_of(" \t\r\n");
    if (a == std::string_view::npos) return {};
    return text.substr(a, text.find_last_not_of(" \t\r\n") - a + 1);
}

enum class LengthKind { Absolute, Percent, Unreadable };

// A length: a number with an absolute unit (or none), in pixels; or a percentage, in percent.
LengthKind Length(std::string_view text, double& out) {
    std::string_view unit;
    if (!Number(text, out, unit)) return LengthKind::Unreadable;
    unit = Trimmed(unit);
    if (unit == "%") return LengthKind::Percent;
    struct Unit {
        const char* name;
        double pixels;
    };
    static const Unit units[] = {{"", 1},    {"px", 1},         {"pt", 96.0 / 72},
                                 {"pc", 16}, {"mm", 96 / 25.4}, {"cm", 96 / 2.54},
                                 {"in", 96}, {"em", 16},        {"ex", 16 * 0.52}};
    for (const Unit& u : units)
        if (unit == u.name) {
            out *= u.pixels;
            return LengthKind::Absolute;
        }
    return LengthKind::Unreadable;
}

// One side of the picture: the attribute's length when it has one, otherwise the viewBox's side. A
// percentage of at most 100 is at most the viewBox's side. False when the side cannot be told.
bool Side(bool hasAttribute, std::string_view attribute, bool hasBox, double boxSide, double& out) {
    if (!hasAttribute) {
        out = boxSide;
        return hasBox;
    }
    double v = 0;
    switch (Length(attribute, v)) {
    case LengthKind::Absolute:
        out = v;
        return true;
    case LengthKind::Percent:
        out = boxSide;
        return hasBox && v > 0 && v <= 100;
    case LengthKind::Unreadable:
        return false;
    }
    return false;
}

} // namespace

SvgHeader SvgHeader::Read(std::string_view svg) {
    SvgHeader h;
    const std::size_t open = svg.find("<svg");
    if (open == std::string_view::npos) return h;
    const std::size_t close = svg.find('>', open);
    if (close == std::string_view::npos) return h;
    const std::string_view tag = svg.substr(open, close - open);

    std::string_view w, hgt, box;
    const bool hasWidth = Attribute(tag, "width", w);
    const bool hasHeight = Attribute(tag, "height", hgt);
    double boxWidth = 0, boxHeight = 0;
    bool hasBox = false;
    if (Attribute(tag, "viewBox", box)) {
        double x = 0, y = 0;
        std::string_view rest = box;
        hasBox = Number(rest, x, rest) && Number(rest, y, rest) && Number(rest, boxWidth, rest) &&
                 Number(rest, boxHeight, rest);
    }
    // The loader takes each side from its attribute, or else from the viewBox.
    h.statesSize =
        Side(hasWidth, w, hasBox, boxWidth, h.width) && Side(hasHeight, hgt, hasBox, boxHeight, h.height);
    if (!h.statesSize) h.width = h.height = 0;
    return h;
}

bool SvgHeader::FitsRaster() const {
    return statesSize && width > 0 && height > 0 && width <= MaxSide && height <= MaxSide;
}

void SvgHeader::CapRasterSize(int& width, int& height) {
    const int longest = std::max(width, height);
    if (longest <= MaxSide) return;
    const double scale = static_cast<double>(MaxSide) / longest;
    width = std::clamp(static_cast<int>(std::lround(width * scale)), 1, MaxSide);
    height = std::clamp(static_cast<int>(std::lround(height * scale)), 1, MaxSide);
}

} // namespace engine
