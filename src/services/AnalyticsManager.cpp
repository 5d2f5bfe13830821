/*
 * Turns game events into calls on the analytics backend and measures the first play session. The
 * logging methods build a name and text parameters and end in LogEvent, which, like
 * SetUserproperties, goes through Guarded, so a failing backend costs a log line and does not
 * disturb the game. Awake claims the instance, reads the stored first-run date and notes the start
 * time. A pause with no usable date stores the current one and sends the time since that start;
 * the date then keeps later pauses and launches from sending it again.
 */
#include "services/AnalyticsManager.h"

#include <chrono>
#include <cmath>
#include <exception>
#include <limits>

#include "engine/core/Debug.h"
#include "engine/core/SceneObject.h"
#include "engine/platform/Preferences.h"
#include "engine/services/Services.h"
#include "engine/services/WallClock.h"
#include "services/AnalyticsEvent.h"

namespace {

// Floors to whole days because a calendar date is built from days. A default time point is
// 1970-01-01 and gives 1970.
int YearOf(std::chrono::system_clock::time_point t) {
    return static_cast<int>(std::chrono::year_month_day{std::chrono::floor<std::chrono::days>(t)}.year());
}

// Runs one call into the analytics backend: a refusal or anything thrown goes to the error log.
template <class Fn> void Guarded(const std::string& what, Fn&& fn) {
    try {
        // The call reports a refusal by returning false and leaving the reason in error.
        std::string error;
        if (!fn(error)) engine::Debug::LogError("Analytics " + what + " failed: " + error);
    } catch (const std::exception& e) {
        engine::Debug::LogError("Analytics " + what + " failed: " + e.what());
    } catch (...) {
        // Catches thrown values not derived from std::exception, which would otherwise travel on
        // to the caller.
        engine::Debug::LogError("Analytics " + what + " failed: unknown failure");
    }
}

} // namespace

void AnalyticsManager::Awake() {
    // A later copy leaves before it can replace the instance; Destroy takes its whole object, not
    // only this component.
    if (instance_ && instance_.get() != this) {
        engine::Object::Destroy(gameObject());
        return;
    }
    instance_ = this;
    engine::Object::DontDestroyOnLoad(gameObject());
    GetDateTime();
    timeStart_ = engine::WallClock::LocalNow();
}

void AnalyticsManager::OnDestroy() {
    // A destroyed duplicate gets here too and must not clear the reference to the real instance.
    if (instance_.get() == this) instance_ = nullptr;
}

void AnalyticsManager::GetDateTime() {
    using engine::Preferences;
    if (!Preferences::HasKey(FIRSTTIME)) return;
    const std::string text = Preferences::GetString(FIRSTTIME);
    // Parsed into a local, so an unreadable text leaves firstTimeOnTheGame_ as it was.
    TimePoint parsed{};
    if (!engine::WallClock::ParseLocalText(text, parsed)) {
        // Shown cut short: the stored text is not ours to trust.
        engine::Debug::LogError(
            "Analytics: the preference \"FIRSTTIME\" does not read as a date and time ('" +
            text.substr(0, 40) + "'); the first run will be measured again");
        return;
    }
    firstTimeOnTheGame_ = parsed;
}

void AnalyticsManager::OnApplicationPause(bool paused) {
    // The year doubles as the "already measured" flag: the zero date gives 1970 and goes on, while
    // a stored date from 2021 or later returns here.
    if (!paused || YearOf(firstTimeOnTheGame_) > 2020) return;
    const TimePoint now = engine::WallClock::LocalNow();
    // Kept in memory as well as in the preference, which is not read again on a pause; without
    // this the next pause would send the event again.
    firstTimeOnTheGame_ = now;
    engine::Preferences::SetString(FIRSTTIME, engine::WallClock::LocalText(now));
    // Waking at 10:00:00 and pausing at 10:03:20.7 gives 200.7, which is sent as 200.
    const double seconds = std::chrono::duration<double>(now - timeStart_).count();
    // The value sent when the length does not fit: converting an out-of-range double to int32_t is
    // undefined, so the cast runs only inside the limits.
    int32_t whole = std::numeric_limits<int32_t>::min();
    if (std::isfinite(seconds) && seconds > std::numeric_limits<int32_t>::min() &&
        seconds < std::numeric_limits<int32_t>::max())
        whole = static_cast<int32_t>(seconds);
    LogEventTimesInFirstSection(whole);
}

void AnalyticsManager::LogAdsEvent(const std::string& eventName, const std::string& placement,
                                   const std::string& error) {
    if (!placement.empty())
        LogEvent(eventName, {{"placement", placement}, {"error", error}});
    else if (error.empty())
        LogEvent(eventName, {{"placement", ""}});
    else
        LogEvent(eventName, {});
}

void AnalyticsManager::LogEventTimesInFirstSection(int64_t seconds) {
    LogEvent(AnalyticsEvent::TIMES_PER_FIRST_SECTION, {{"timeplayed", std::to_string(seconds)}});
}

void AnalyticsManager::LogSelectFirework(const std::string& id) {
    LogEvent("select_firework", {{"id", id}});
}
void AnalyticsManager::LogLevelStartEvent(const std::string& level) {
    LogEvent(AnalyticsEvent::LEVEL_START, {{"level", level}});
}
void AnalyticsManager::LogLevelStartNoParamEvent() {
    LogEvent(AnalyticsEvent::LEVEL_START);
}
void AnalyticsManager::LogLevelCompleteEvent(const std::string& level) {
    LogEvent(AnalyticsEvent::LEVEL_COMPLETE, {{"level", level}});
}
void AnalyticsManager::LogLevelCompleteNoParamEvent() {
    LogEvent(AnalyticsEvent::LEVEL_COMPLETE);
}
void AnalyticsManager::LogLevelFailEvent(const std::string& level, const std::string& failCount) {
    LogEvent(AnalyticsEvent::LEVEL_FAIL, {{"level", level}, {"failcount", failCount}});
}
void AnalyticsManager::LogLevelFailNoParamEvent() {
    LogEvent(AnalyticsEvent::LEVEL_FAIL);
}
void AnalyticsManager::LogEarnVirtualCurrencyEvent(const std::string& virtualCurrencyName,
                                                   const std::string& value, const std::string& source) {
    LogEvent(AnalyticsEvent::EARN_VIRTUAL_CURRENCY,
             {{"virtualCurrencyName", virtualCurrencyName}, {"value", value}, {"source", source}});
}
void AnalyticsManager::LogSpendVirtualCurrencyEvent(const std::string& virtualCurrencyName,
                                                    const std::string& value, const std::string& item_name) {
    LogEvent(AnalyticsEvent::SPEND_VIRTUAL_CURRENCY,
             {{"virtualCurrencyName", virtualCurrencyName}, {"value", value}, {"item_name", item_name}});
}
void AnalyticsManager::LogEventCheckPoint(const std::string& table) {
    LogEvent(std::string(AnalyticsEvent::LEVEL_CHECKPOINT) + table);
}

void AnalyticsManager::LogEvent(const std::string& eventName,
                                const std::vector<engine::AnalyticsParameter>& parameters) {
    // Capturing by reference is fine here because Guarded runs the lambda before it returns.
    Guarded("event '" + eventName + "'", [&](std::string& error) {
        return engine::Services::Analytics().LogEvent(eventName, parameters, &error);
    });
}

// Attaches the level to the user and not to a single event, so it calls Guarded itself and does
// not pass through LogEvent.
void AnalyticsManager::SetUserproperties(const std::string& level) {
    Guarded("user property 'level'", [&](std::string& error) {
        return engine::Services::Analytics().SetUserProperty("level", level, &error);
    });
}
