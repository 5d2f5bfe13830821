/*
 * Every reading of the present goes through one process-wide optional pin guarded by a mutex: when
 * it is set it is the answer, otherwise the system clock is. Local times are time points already
 * shifted by the UTC offset, so the text functions do plain calendar arithmetic and look up no
 * time zone.
 */
#include "engine/services/WallClock.h"

#include <atomic>
#include <cstdio>
#include <ctime>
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

WallClock::TimePoint WallClock::LocalNow() {
    {
        std::lock_guard<std::mutex> lock(mutex);
        if (pinned) return *pinned;
    }
    const TimePoint now = std::chrono::system_clock::now();
    const std::time_t t = std::chrono::system_clock::to_time_t(now);
    std::tm local{};
    localtime_r(&t, &local);
    // The offset is in seconds east of UTC: at 10:00 UTC with 7200, the result reads as 12:00.
    return now + std::chrono::seconds(local.tm_gmtoff);
}

std::string WallClock::LocalText(TimePoint t) {
    using namespace std::chrono;
    // Rounding down, not towards zero, keeps times before 1970 on the right day: one second before
    // it gives the previous day and 23:59:59.
    const auto day = floor<days>(t);
    const year_month_day ymd{day};
    const hh_mm_ss hms{floor<seconds>(t - day)};
    char buf[48];
    std::snprintf(buf, sizeof buf, "%04d-%02u-%02u %02d:%02d:%02d", static_cast<int>(ymd.year()),
                  static_cast<unsigned>(ymd.month()), static_cast<unsigned>(ymd.day()),
                  static_cast<int>(hms.hours().count()), static_cast<int>(hms.minutes().count()),
                  static_cast<int>(hms.seconds().count()));
    return buf;
}

bool WallClock::ParseLocalText(const std::string& text, TimePoint& out) {
    int y = 0, h = 0, mi = 0, s = 0, used = 0;
    unsigned mo = 0, d = 0;
    // %n stores how many characters were read and does not count towards the six, so trailing text
    // fails the length test. Zero padding is not required.
    if (text.size() > 64 ||
        std::sscanf(text.c_str(), "%d-%u-%u %d:%d:%d%n", &y, &mo, &d, &h, &mi, &s, &used) != 6 ||
        static_cast<std::size_t>(used) != text.size())
        return false;
    using namespace std::chrono;
    const year_month_day ymd{year{y}, month{mo}, day{d}};
    // The clock counts nanoseconds in 64 bits: only the years from 1678 to 2261 fit whole.
    if (y < 1678 || y > 2261 || !ymd.ok() || h < 0 || h > 23 || mi < 0 || mi > 59 || s < 0 || s > 59)
        return false;
    // Written only on success; a refused text leaves the caller's value as it was.
    out = sys_days{ymd} + hours{h} + minutes{mi} + seconds{s};
    return true;
}

void WallClock::SetOverride(TimePoint now) {
    std::lock_guard<std::mutex> lock(mutex);
    pinned = now;
}

void WallClock::Advance(double seconds) {
    std::lock_guard<std::mutex> lock(mutex);
    // An unpinned clock is pinned at the present first, so afterwards it stands still between
    // calls.
    if (!pinned) pinned = std::chrono::system_clock::now();
    *pinned += std::chrono::duration_cast<std::chrono::system_clock::duration>(
        std::chrono::duration<double>(seconds));
}

void WallClock::ClearOverride() {
    std::lock_guard<std::mutex> lock(mutex);
    pinned.reset();
}

} // namespace engine
