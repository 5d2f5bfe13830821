// The level reading of the glass flow test and the liquid benchmark, on liquid laid out by hand: a glass
// filled up to a known surface reads that surface's slope, upright and turned, and also tipped far over
// with the liquid still up against the glass's far wall, which overhangs it there and is not the surface.
// Laid out as drops really lie (a diameter apart, the top ones bumpy, some missing), a level surface
// still reads level: the reading follows the whole surface, not its highest few drops.
#include <gtest/gtest.h>

#include <cmath>
#include <ostream>
#include <string>
#include <vector>

#include "GlassLiquidWorld.h"

using namespace glass_test;

namespace {

struct ReadingCase {
    const char* name;
    int glass;     // in app::GlassShapes()
    float turn;    // gravity's turn, degrees (as the glass tests turn it)
    float through; // the surface crosses the centre line at this share of the cavity's height
    float slope;   // the surface's own slope against level, degrees
};

void PrintTo(const ReadingCase& c, std::ostream* os) {
    *os << c.name;
}

// Drop centres on a fine grid, a drop's radius inside the cavity, below the surface.
std::vector<Vector2> FillBelowSurface(const app::GlassShape& g, const ReadingCase& c) {
    const Vector2 up = UpAgainstGravity(c.turn);
    const Vector2 along{up.y, -up.x};
    const float floor = g.inner.front().y, rim = g.inner.back().y;
    const Vector2 at{g.centreX, floor + c.through * (rim - floor)};
    const float rise = std::tan(c.slope * kDegToRad);
    std::vector<Vector2> drops;
    for (float y = floor + app::kDropRadius; y < rim - app::kDropRadius; y += 0.04f)
        for (float x = g.centreX - 3.0f; x < g.centreX + 3.0f; x += 0.04f) {
            if (std::abs(x - g.centreX) > app::HalfWidthAt(g, y) - app::kDropRadius) continue;
            const Vector2 d{x - at.x, y - at.y};
            const float u = d.x * along.x + d.y * along.y, h = d.x * up.x + d.y * up.y;
            if (h <= rise * u) drops.push_back({x, y});
        }
    return drops;
}

// Drops a diameter apart in rows (every other row shifted by half), below a level surface through the
// middle of the cavity; of the top row every fourth drop is missing and every fourth, between two
// gaps, sits a third of a diameter lower (the bumps of a real pile's top).
std::vector<Vector2> DropsBelowLevel(const app::GlassShape& g, float turn) {
    const Vector2 up = UpAgainstGravity(turn);
    const Vector2 along{up.y, -up.x};
    const float floor = g.inner.front().y, rim = g.inner.back().y;
    const Vector2 at{g.centreX, floor + 0.5f * (rim - floor)};
    const float row = kDropDiameter * 0.8660254f;
    std::vector<Vector2> drops;
    for (int r = 0; r < 60; ++r) {
        const float h = -row * static_cast<float>(r);
        const bool top = r == 0;
        for (int c = -30; c <= 30; ++c) {
            const float u = kDropDiameter * (static_cast<float>(c) + 0.5f * static_cast<float>(r % 2));
            if (top && (c + 30) % 4 == 0) continue;
            const float sink = top && (c + 30) % 4 == 2 ? kDropDiameter / 3 : 0.0f;
            const Vector2 p{at.x + u * along.x + (h - sink) * up.x, at.y + u * along.y + (h - sink) * up.y};
            if (p.y < floor + app::kDropRadius || p.y > rim - app::kDropRadius) continue;
            if (std::abs(p.x - g.centreX) > app::HalfWidthAt(g, p.y) - app::kDropRadius) continue;
            drops.push_back(p);
        }
    }
    return drops;
}

class SurfaceReadingTest : public ::testing::TestWithParam<ReadingCase> {};

} // namespace

TEST_P(SurfaceReadingTest, ReadsTheSurfaceAndNotTheWallUnderIt) {
    const ReadingCase& c = GetParam();
    const app::GlassShape& g = app::GlassShapes()[static_cast<std::size_t>(c.glass)];
    EXPECT_NEAR(GlassWorld::SurfaceAngleOf(g, c.turn, FillBelowSurface(g, c)), c.slope, 1.0f);
}

TEST(SurfaceReadingOfDropsTest, ABumpyLevelTopReadsLevel) {
    for (const auto& [glass, turn] : {std::pair{1, 0.0f}, {1, 60.0f}, {3, 60.0f}, {6, 0.0f}, {10, 60.0f}}) {
        const app::GlassShape& g = app::GlassShapes()[static_cast<std::size_t>(glass)];
        EXPECT_NEAR(GlassWorld::SurfaceAngleOf(g, turn, DropsBelowLevel(g, turn)), 0.0f, 1.0f)
            << g.name << " turned " << turn;
    }
}

INSTANTIATE_TEST_SUITE_P(Surfaces, SurfaceReadingTest,
                         ::testing::Values(ReadingCase{"CollinsUpright", 10, 0, 0.5f, 0},
                                           ReadingCase{"CollinsTippedFullToItsFarWall", 10, 60, 0.7f, 0},
                                           ReadingCase{"CollinsTippedSurfaceSloped", 10, 60, 0.7f, 8},
                                           ReadingCase{"HighballTippedTheOtherWay", 1, -60, 0.7f, 0},
                                           ReadingCase{"MasonJarTippedSurfaceSloped", 7, 60, 0.6f, -6},
                                           ReadingCase{"CoupeTurned", 4, 20, 0.5f, 0}),
                         [](const auto& info) { return std::string(info.param.name); });
