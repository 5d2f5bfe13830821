#pragma once
// The analytics service of the game: every call into the analytics backend is guarded, so a failure is
// written to the error log and never reaches the caller. Lives on the services object; the first one to
// wake is the instance and survives scene loads, later copies destroy their object.
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"
#include "engine/services/Analytics.h"

class AnalyticsManager : public engine::Behaviour {
    ENGINE_COMPONENT(AnalyticsManager)
public:
    AnalyticsManager() = default;
    AnalyticsManager(const AnalyticsManager& other) : engine::Behaviour(other) {}

    static AnalyticsManager* instance() { return instance_.get(); }

    void Awake() override;
    void OnDestroy() override;

    // An ad event: with a placement, "placement" and "error"; with neither, "placement" = ""; with only
    // an error, no parameters.
    void LogAdsEvent(const std::string& eventName, const std::string& placement, const std::string& error);
    void LogEvent(const std::string& eventName,
                  const std::vector<engine::AnalyticsParameter>& parameters = {});

private:
    static inline engine::Ref<AnalyticsManager> instance_;
};
