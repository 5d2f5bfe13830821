#include "engine/services/WallClock.h"

#include <atomic>
#include <mutex>
#include <optional>

namespace engine {

namespace {
std::mutex mutex;
std::optional<WallClock::TimePoint> pinned;
} // namespace

WallClock::TimePoint WallClock::UtcNow() {
    std::lock_guard<std::mutex> lock(mutex);
    return pinned ? *pinned : std::chrono::system_clock::now();
}

double WallClock::SecondsBetween(TimePoint from, TimePoint to) {
    return std::chrono::duration<double>(to - from).count();
}

void WallClock::SetOverride(TimePoint now) {
    std::lock_guard<std::mutex> lock(mutex);
    pinned = now;
}

void WallClock::Advance(double seconds) {
    std::lock_guard<std::mutex> lock(mutex);
    if (!pinned) pinned = std::chrono::system_clock::now();
    *pinned += std::chrono::duration_cast<std::chrono::system_clock::duration>(
        std::chrono::duration<double>(seconds));
}

void WallClock::ClearOverride() {
    std::lock_guard<std::mutex> lock(mutex);
    pinned.reset();
}

} // namespace engine
