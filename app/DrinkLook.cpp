#include "DrinkLook.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>

#include "GameplayDrops.h"
#include "GlassShapes.h"
#include "gameplay/CocktailInfoSO.h"

namespace app {

namespace {

struct Measured {
    const char* recipe;
    float fill;
    std::array<float, 4> heights;
};

// Measured from the automatic fill with its toppings settled (see the header).
constexpr Measured kMeasured[] = {
#include "DrinkLookTable.inc"
};

// Drops the automatic fill pours (about a second's worth) and the share of the liquid's area they
// cover once settled.
constexpr float kFillDrops = 60.0f;
constexpr float kPacking = 0.8f;

} // namespace

DrinkLook EstimatedDrinkLook(const CocktailInfoSO& recipe) {
    DrinkLook look;
    const int index = static_cast<int>(recipe.Glass);
    if (index < 0 || index >= static_cast<int>(GlassShapes().size())) return look;
    const GlassShape& g = GlassShapes()[static_cast<std::size_t>(index)];
    const float floor = g.inner.front().y, height = g.inner.back().y - floor;
    if (height <= 0.0f) return look;
    const float area = kFillDrops * 3.14159265f * kDropRadius * kDropRadius / kPacking;
    // Walks up the cavity until the drops' area is used, recording where each colour's share lies.
    const std::size_t n = recipe.WaterColors.size();
    look.heights.assign(n, 0.0f);
    const float step = height / 400.0f;
    float used = 0.0f, y = floor;
    std::size_t colour = 0;
    float colourFrom = floor;
    while (y < floor + height && used < area) {
        used += 2.0f * HalfWidthAt(g, y + 0.5f * step) * step;
        y += step;
        if (n > 0 && colour < n && used >= area * static_cast<float>(colour + 1) / static_cast<float>(n)) {
            look.heights[colour] = (0.5f * (colourFrom + y) - floor) / height;
            colourFrom = y;
            ++colour;
        }
    }
    for (; colour < n; ++colour)
        look.heights[colour] = (0.5f * (colourFrom + y) - floor) / height;
    look.fill = (y - floor) / height;
    return look;
}

DrinkLook DrinkLookOf(const CocktailInfoSO& recipe) {
    const std::string& name = recipe.name();
    for (const Measured& m : kMeasured)
        if (name == m.recipe && recipe.WaterColors.size() <= m.heights.size()) {
            DrinkLook look;
            look.fill = m.fill;
            look.heights.assign(m.heights.begin(),
                                m.heights.begin() + static_cast<long>(recipe.WaterColors.size()));
            look.measured = true;
            return look;
        }
    return EstimatedDrinkLook(recipe);
}

} // namespace app
