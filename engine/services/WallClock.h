#pragma once
// The UTC wall clock the services compare times on (app-open pauses and capping). Tests set it instead of
// waiting: SetOverride pins it, Advance moves a pinned clock on.
#include <chrono>
#include <string>

namespace engine {

class WallClock {
public:
    using TimePoint = std::chrono::system_clock::time_point;
    static TimePoint UtcNow();
    // The zero date: what a time never set reads as.
    static TimePoint Zero() { return TimePoint{}; }
    static double SecondsBetween(TimePoint from, TimePoint to);
    // The device's local date and time, kept as a time point whose calendar reading is the local one.
    // A pinned clock reads as local time directly (tests pin local times that way).
    static TimePoint LocalNow();
    // "YYYY-MM-DD HH:MM:SS" of a local time, and its reading back (false when the text is not that form
    // or not a real date).
    static std::string LocalText(TimePoint t);
    static bool ParseLocalText(const std::string& text, TimePoint& out);

    static void SetOverride(TimePoint now);
    static void Advance(double seconds);
    static void ClearOverride();
};

} // namespace engine
