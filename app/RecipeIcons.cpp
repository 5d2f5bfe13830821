#include "RecipeIcons.h"

#include <algorithm>
#include <cstdio>
#include <utility>
#include <vector>

#include "DrinkLook.h"
#include "GlassShapes.h"
#include "ToppingContent.h"
#include "engine/core/DataAsset.h"
#include "engine/core/Debug.h"
#include "engine/core/GameFile.h"
#include "engine/render/Sprite.h"
#include "gameplay/CocktailInfoSO.h"

namespace app {

namespace {

// Glass pictures are drawn at 100 pixels a world unit, centred on their glass's art centre.
constexpr float kPixelsPerUnit = 100.0f;
// How soft the card's colours run into each other: each colour holds its own tint over this share of
// the distance to its neighbour's height and blends over the rest.
constexpr float kColourHold = 0.35f;

// World to picture pixels for one glass's pictures.
struct ArtBox {
    float left = 0, top = 0, width = 0, height = 0;
    float Px(float x) const { return (x - left) * kPixelsPerUnit; }
    float Py(float y) const { return (top - y) * kPixelsPerUnit; }
};

// The size an SVG declares in its viewBox; false when it has none.
bool ViewBoxSize(const std::string& svg, float& w, float& h) {
    const std::size_t vb = svg.find("viewBox=\"");
    return vb != std::string::npos && std::sscanf(svg.c_str() + vb + 9, "%*f %*f %f %f", &w, &h) == 2;
}

// An asset file's text; empty (with the reason in `why`, when given) when it cannot be read. Only
// regular files are read: the names are the sprites', which the player's copy of the game may have
// replaced with anything.
std::string ReadAsset(const std::string& relative, std::string* why = nullptr) {
    std::string text;
    engine::GameFile::Read(engine::Assets::DefaultFolder() + "/" + relative, text, why);
    return text;
}

// What lies between an SVG's root element tags.
std::string Body(const std::string& svg) {
    const std::size_t open = svg.find("<svg");
    const std::size_t start = open == std::string::npos ? std::string::npos : svg.find('>', open);
    const std::size_t end = svg.rfind("</svg>");
    if (start == std::string::npos || end == std::string::npos || end <= start) return {};
    return svg.substr(start + 1, end - start - 1);
}

// The cavity between two heights, as an SVG polygon's points.
std::string Band(const GlassShape& shape, const ArtBox& box, float y0, float y1) {
    std::vector<float> heights = {y0};
    for (const GlassProfilePoint& q : shape.inner)
        if (q.y > y0 && q.y < y1) heights.push_back(q.y);
    heights.push_back(y1);
    std::string points;
    char buf[64];
    for (float y : heights) {
        std::snprintf(buf, sizeof buf, "%.1f,%.1f ", box.Px(shape.centreX - HalfWidthAt(shape, y)),
                      box.Py(y));
        points += buf;
    }
    for (auto it = heights.rbegin(); it != heights.rend(); ++it) {
        std::snprintf(buf, sizeof buf, "%.1f,%.1f ", box.Px(shape.centreX + HalfWidthAt(shape, *it)),
                      box.Py(*it));
        points += buf;
    }
    return points;
}

std::string Hex(const engine::Color& c) {
    auto q = [](float v) { return static_cast<int>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f); };
    char buf[8];
    std::snprintf(buf, sizeof buf, "#%02x%02x%02x", q(c.r), q(c.g), q(c.b));
    return buf;
}

} // namespace

std::string ComposeRecipeIconSvg(const CocktailInfoSO& recipe) {
    const int index = static_cast<int>(recipe.Glass);
    if (index < 0 || index >= static_cast<int>(GlassShapes().size())) return {};
    const GlassShape& shape = GlassShapes()[static_cast<std::size_t>(index)];
    const std::string base = "sprites/gameplay/glass/glass_" + std::to_string(index);
    std::string why;
    const std::string backSvg = ReadAsset(base + "_back.svg", &why);
    const std::string back = Body(backSvg);
    const std::string front = Body(ReadAsset(base + "_front.svg", &why));
    ArtBox box;
    if (back.empty() || front.empty() || !ViewBoxSize(backSvg, box.width, box.height)) {
        engine::Debug::LogError("Recipe icon '" + recipe.name() + "': the pictures of Glass_" +
                                std::to_string(index) + " cannot be read" +
                                (why.empty() ? std::string() : " (" + why + ")"));
        return {};
    }
    box.left = shape.artCentreX - box.width / kPixelsPerUnit * 0.5f;
    box.top = shape.artCentreY + box.height / kPixelsPerUnit * 0.5f;
    char head[160];
    std::snprintf(
        head, sizeof head,
        "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"%.0f\" height=\"%.0f\" viewBox=\"0 0 %.0f %.0f\">",
        box.width, box.height, box.width, box.height);
    std::string svg = head + back;
    // The drink the automatic fill makes (DrinkLook): its surface, and each colour around its mean
    // height, blending into its neighbours as the settled drops mottle into each other.
    const DrinkLook look = DrinkLookOf(recipe);
    const float floor = shape.inner.front().y;
    const float top = floor + (shape.inner.back().y - floor) * std::clamp(look.fill, 0.0f, 1.0f);
    const float height = shape.inner.back().y - floor;
    const std::size_t n = std::min(recipe.WaterColors.size(), look.heights.size());
    if (n > 0 && top > floor + 0.01f) {
        std::vector<std::pair<float, std::size_t>> stops; // world height, colour
        for (std::size_t i = 0; i < n; ++i)
            stops.push_back({floor + height * look.heights[i], i});
        std::sort(stops.begin(), stops.end());
        char grad[200];
        std::snprintf(grad, sizeof grad,
                      "<defs><linearGradient id=\"drink\" gradientUnits=\"userSpaceOnUse\" x1=\"0\" "
                      "y1=\"%.1f\" x2=\"0\" y2=\"%.1f\">",
                      box.Py(floor), box.Py(top));
        svg += grad;
        auto stop = [&](float y, std::size_t colour) {
            char buf[96];
            const float offset = std::clamp((y - floor) / (top - floor), 0.0f, 1.0f);
            std::snprintf(buf, sizeof buf, "<stop offset=\"%.3f\" stop-color=\"%s\"/>", offset,
                          Hex(recipe.WaterColors[colour]).c_str());
            svg += buf;
        };
        for (std::size_t k = 0; k < stops.size(); ++k) {
            const float below = k == 0 ? floor : stops[k - 1].first;
            const float above = k + 1 == stops.size() ? top : stops[k + 1].first;
            const float y = stops[k].first;
            stop(k == 0 ? floor : y - kColourHold * (y - below), stops[k].second);
            stop(k + 1 == stops.size() ? top : y + kColourHold * (above - y), stops[k].second);
        }
        svg += "</linearGradient></defs>";
        svg += "<polygon points=\"" + Band(shape, box, floor, top) + "\" fill=\"url(#drink)\"/>";
        // A light line on the surface.
        svg += "<polygon points=\"" + Band(shape, box, std::max(floor, top - 0.06f), top) +
               "\" fill=\"#ffffff\" fill-opacity=\"0.45\"/>";
    }
    // Up to two different toppings in the liquid, a little larger than life so they read on a tile.
    std::vector<TypeTopping> shown;
    for (TypeTopping t : recipe.Toppings)
        if (std::find(shown.begin(), shown.end(), t) == shown.end() && shown.size() < 2) shown.push_back(t);
    for (std::size_t k = 0; k < shown.size(); ++k) {
        const std::string art = ReadAsset(ToppingSpritePath(shown[k]));
        const std::string body = Body(art);
        if (body.empty()) continue;
        float w = 100.0f, h = 100.0f;
        ViewBoxSize(art, w, h);
        const float scale = 1.1f;
        // Ice floats at the surface; fruit lies low in the drink.
        const bool ice = static_cast<int>(shown[k]) >= static_cast<int>(TypeTopping::ice) &&
                         static_cast<int>(shown[k]) <= static_cast<int>(TypeTopping::ice_heart);
        const float cy = ice ? top : floor + (top - floor) * 0.35f;
        const float cx = shape.centreX + (k == 0 ? -0.3f : 0.35f) * HalfWidthAt(shape, cy);
        char transform[96];
        std::snprintf(transform, sizeof transform, "translate(%.1f %.1f) scale(%.2f) translate(%.1f %.1f)",
                      box.Px(cx), box.Py(cy), scale, -w * 0.5f, -h * 0.5f);
        svg += std::string("<g transform=\"") + transform + "\">" + body + "</g>";
    }
    svg += front + "</svg>";
    return svg;
}

void ComposeRecipeIcons() {
    for (CocktailInfoSO* recipe : engine::Assets::All<CocktailInfoSO>()) {
        if (!recipe || recipe->Icon || !recipe->IsPlayable()) continue;
        std::string svg = ComposeRecipeIconSvg(*recipe);
        if (!svg.empty()) recipe->Icon = engine::Sprite::FromSvg(std::move(svg), "icon of " + recipe->name());
    }
}

} // namespace app
