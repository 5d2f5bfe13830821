// Seconds into ticks: the usual durations land on exact ticks, and a duration no game would use (huge,
// infinite, not a number), as a damaged file can hand in, still gives a wait in the same direction that
// can be added to any clock reading without overflowing.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "engine/core/Time.h"

namespace {

using engine::SecondsToTicks;
using engine::Ticks;
using engine::TicksPerSecond;

TEST(TimeTest, UsualDurationsLandOnExactTicks) {
    EXPECT_EQ(SecondsToTicks(0.0), 0);
    EXPECT_EQ(SecondsToTicks(1.5), TicksPerSecond * 3 / 2);
    EXPECT_EQ(SecondsToTicks(-2.0), -2 * TicksPerSecond);
    EXPECT_EQ(SecondsToTicks(0.1f), TicksPerSecond / 10);
    EXPECT_EQ(SecondsToTicks(1.0 / 60.0), TicksPerSecond / 60);
    EXPECT_EQ(SecondsToTicks(86400.0), 86400 * TicksPerSecond);
}

TEST(TimeTest, OutlandishDurationsStayInRangeAndKeepTheirDirection) {
    const double inf = std::numeric_limits<double>::infinity();
    const double nan = std::numeric_limits<double>::quiet_NaN();
    // Far enough that a clock reading of centuries plus the wait cannot overflow.
    const Ticks headroom = std::numeric_limits<Ticks>::max() / 4;
    for (double s : {1e300, 1e20, inf, static_cast<double>(std::numeric_limits<float>::max())}) {
        SCOPED_TRACE(s);
        const Ticks t = SecondsToTicks(s);
        EXPECT_GE(t, SecondsToTicks(1e9));
        EXPECT_LE(t, headroom);
    }
    for (double s : {-1e300, -1e20, -inf}) {
        SCOPED_TRACE(s);
        const Ticks t = SecondsToTicks(s);
        EXPECT_LE(t, SecondsToTicks(-1e9));
        EXPECT_GE(t, -headroom);
    }
    EXPECT_EQ(SecondsToTicks(nan), 0);
    EXPECT_EQ(SecondsToTicks(std::numeric_limits<float>::quiet_NaN()), 0);
    EXPECT_GT(SecondsToTicks(std::numeric_limits<float>::max()), 0);
}

} // namespace
