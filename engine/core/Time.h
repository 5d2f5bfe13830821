#pragma once
// Game time. Kept in integer ticks so that waits land on exact frames: 705,600,000 ticks a second divide
// evenly by every common frame rate (30, 50, 60, 90, 120, 144, 240) and audio rate (44.1 and 48 kHz).
#include <cmath>
#include <cstdint>

namespace engine {

using Ticks = int64_t;
inline constexpr Ticks TicksPerSecond = 705'600'000;

inline Ticks SecondsToTicks(double s) {
    return static_cast<Ticks>(std::llround(s * TicksPerSecond));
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
