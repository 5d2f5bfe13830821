// The level reading of the glass flow test and the liquid benchmark, on liquid laid out by hand: a glass
// filled up to a known surface reads that surface's slope, upright and turned, and also tipped far over
// with the liquid still up against the glass's far wall, which overhangs it there and is not the surface.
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
    const float a = c.turn * kDegToRad;
    const Vector2 up{-std::sin(a), std::cos(a)};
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

class SurfaceReadingTest : public ::testing::TestWithParam<ReadingCase> {};

} // namespace

TEST_P(SurfaceReadingTest, ReadsTheSurfaceAndNotTheWallUnderIt) {
    const ReadingCase& c = GetParam();
    const app::GlassShape& g = app::GlassShapes()[static_cast<std::size_t>(c.glass)];
    EXPECT_NEAR(GlassWorld::SurfaceAngleOf(g, c.turn, FillBelowSurface(g, c)), c.slope, 1.0f);
}

INSTANTIATE_TEST_SUITE_P(Surfaces, SurfaceReadingTest,
                         ::testing::Values(ReadingCase{"CollinsUpright", 10, 0, 0.5f, 0},
                                           ReadingCase{"CollinsTippedFullToItsFarWall", 10, 60, 0.7f, 0},
                                           ReadingCase{"CollinsTippedSurfaceSloped", 10, 60, 0.7f, 8},
                                           ReadingCase{"HighballTippedTheOtherWay", 1, -60, 0.7f, 0},
                                           ReadingCase{"MasonJarTippedSurfaceSloped", 7, 60, 0.6f, -6},
                                           ReadingCase{"CoupeTurned", 4, 20, 0.5f, 0}),
                         [](const auto& info) { return std::string(info.param.name); });
