#pragma once
// The analytics service of the game: every call into the analytics backend is guarded, so a failure is
// written to the error log and never reaches the caller. Lives on the services object; the first one to
// wake is the instance and survives scene loads, later copies destroy their object.
//
// It also measures the first run of an installation: from when it woke to the first pause, sent once as
// "times_per_first_section" and marked by the "FIRSTTIME" preference.
#include <chrono>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"
#include "engine/services/Analytics.h"

class AnalyticsManager : public engine::Behaviour {
    ENGINE_COMPONENT(AnalyticsManager)
public:
    using TimePoint = std::chrono::system_clock::time_point;
    static constexpr const char* FIRSTTIME = "FIRSTTIME";

    AnalyticsManager() = default;
    AnalyticsManager(const AnalyticsManager& other) : engine::Behaviour(other) {}

    static AnalyticsManager* instance() { return instance_.get(); }

    void Awake() override;
    void OnDestroy() override;
    void OnApplicationPause(bool paused) override;

    // An ad event: with a placement, "placement" and "error"; with neither, "placement" = ""; with only
    // an error, no parameters.
    void LogAdsEvent(const std::string& eventName, const std::string& placement, const std::string& error);
    void LogEventTimesInFirstSection(int64_t seconds);
    // Reads "FIRSTTIME" into firstTimeOnTheGame (the zero date when absent or unreadable).
    void GetDateTime();

    void LogSelectFirework(const std::string& id);
    void LogLevelStartEvent(const std::string& level);
    void LogLevelStartNoParamEvent();
    void LogLevelCompleteEvent(const std::string& level);
    void LogLevelCompleteNoParamEvent();
    void LogLevelFailEvent(const std::string& level, const std::string& failCount);
    void LogLevelFailNoParamEvent();
    void LogEarnVirtualCurrencyEvent(const std::string& virtualCurrencyName, const std::string& value,
                                     const std::string& source);
    void LogSpendVirtualCurrencyEvent(const std::string& virtualCurrencyName, const std::string& value,
                                      const std::string& item_name);
    void LogEventCheckPoint(const std::string& table);
    void LogEvent(const std::string& eventName,
                  const std::vector<engine::AnalyticsParameter>& parameters = {});
    void SetUserproperties(const std::string& level);

    TimePoint firstTimeOnTheGame() const { return firstTimeOnTheGame_; }
    TimePoint timeStart() const { return timeStart_; }

private:
    static inline engine::Ref<AnalyticsManager> instance_;
    TimePoint firstTimeOnTheGame_{};
    TimePoint timeStart_{};
};
