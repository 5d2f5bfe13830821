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

// A number at the front of the text; `rest` is what follows it.
bool Number(std::string_view text, double& out, std::string_view& rest) {
    std::size_t start = text.find_first_not_of(" \t\r\n,");
    if (start == std::string_view::npos) return false;
    // strtod needs a terminated string; a number is never long.
    std::string buffer(text.substr(start, 64));
    char* end = nullptr;
    out = std::strtod(buffer.c_str(), &end);
    if (end == buffer.c_str() || !std::isfinite(out)) return false;
    rest = text.substr(start + static_cast<std::size_t>(end - buffer.c_str()));
    return true;
}

// A length in pixels: a number with an absolute unit (or none). Percentages and unknown units are not.
bool Length(std::string_view text, double& out) {
    std::string_view unit;
    if (!Number(text, out, unit)) return false;
    const std::size_t a = unit.find_first_not_of(" \t\r\n");
    const std::size_t b = unit.find_last_not_of(" \t\r\n");
    unit = a == std::string_view::npos ? std::string_view() : unit.substr(a, b - a + 1);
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
            return true;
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
    const bool hasWidth = Attribute(tag, "width", w) && !w.empty();
    const bool hasHeight = Attribute(tag, "height", hgt) && !hgt.empty();
    const bool hasBox = Attribute(tag, "viewBox", box) && !box.empty();
    double width = 0, height = 0;
    if (hasWidth && hasHeight && Length(w, width) && Length(hgt, height)) {
        h.width = width;
        h.height = height;
        h.statesSize = true;
        return h;
    }
    if (hasBox) {
        double x = 0, y = 0;
        std::string_view rest = box;
        if (Number(rest, x, rest) && Number(rest, y, rest) && Number(rest, width, rest) &&
            Number(rest, height, rest)) {
            h.width = width;
            h.height = height;
            h.statesSize = true;
        }
    }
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
