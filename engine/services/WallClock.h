#pragma once
// The UTC wall clock the services compare times on (app-open pauses and capping). Tests set it instead of
// waiting: SetOverride pins it, Advance moves a pinned clock on.
#include <chrono>

namespace engine {

class WallClock {
public:
    using TimePoint = std::chrono::system_clock::time_point;
    static TimePoint UtcNow();
    // The zero date: what a time never set reads as.
    static TimePoint Zero() { return TimePoint{}; }
    static double SecondsBetween(TimePoint from, TimePoint to);

    static void SetOverride(TimePoint now);
    static void Advance(double seconds);
    static void ClearOverride();
};

} // namespace engine
