#pragma once
// Game time. Kept in integer ticks so that waits land on exact frames: 705,600,000 ticks a second divide
// evenly by every common frame rate (30, 50, 60, 90, 120, 144, 240) and audio rate (44.1 and 48 kHz).
#include <charconv>
#include <cmath>
#include <cstdint>

namespace engine {

using Ticks = int64_t;
inline constexpr Ticks TicksPerSecond = 705'600'000;

// The longest wait ticks hold: about 31 years, so that a clock reading plus any wait stays far from the
// limits of Ticks. A longer one (a damaged setting, infinity) is held to it; not a number is no wait.
inline constexpr double MaxTickSeconds = 1.0e9;

inline Ticks SecondsToTicks(double s) {
    if (std::isnan(s)) return 0;
    if (s > MaxTickSeconds) s = MaxTickSeconds;
    if (s < -MaxTickSeconds) s = -MaxTickSeconds;
    return static_cast<Ticks>(std::llround(s * TicksPerSecond));
}
// A float of seconds is read as the decimal it was written as (0.1f is 0.1, not 0.100000001), so that
// the usual durations land exactly on frame boundaries.
inline Ticks SecondsToTicks(float s) {
    if (!std::isfinite(s)) return 0;
    char buf[32];
    auto res = std::to_chars(buf, buf + sizeof buf, s);
    double d = 0.0;
    std::from_chars(buf, res.ptr, d);
    return SecondsToTicks(d);
}
inline double TicksToSeconds(Ticks t) {
    return static_cast<double>(t) / TicksPerSecond;
}

class Time {
public:
    // Scaled time since start, and this frame's scaled delta (the fixed step inside FixedUpdate).
    static float time();
    static double timeAsDouble();
    static float deltaTime();
    static float unscaledTime();
    static float unscaledDeltaTime();
    static float realtimeSinceStartup();
    static float fixedDeltaTime();
    static void setFixedDeltaTime(float seconds);
    static float fixedTime();
    static float timeScale();
    static void setTimeScale(float scale);
    static float maximumDeltaTime();
    // Frames begun since start: 1 during the first frame.
    static int64_t frameCount();
    static bool inFixedTimeStep();

    static Ticks ticks();
    static Ticks unscaledTicks();
    static Ticks realTicks();
    static Ticks fixedTicks();
};

} // namespace engine
