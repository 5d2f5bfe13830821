#include "services/AnalyticsManager.h"

#include "engine/core/Debug.h"
#include "engine/core/SceneObject.h"
#include "engine/services/Services.h"

void AnalyticsManager::Awake() {
    if (instance_ && instance_.get() != this) {
        engine::Object::Destroy(gameObject());
        return;
    }
    instance_ = this;
    engine::Object::DontDestroyOnLoad(gameObject());
}

void AnalyticsManager::OnDestroy() {
    if (instance_.get() == this) instance_ = nullptr;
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

void AnalyticsManager::LogEvent(const std::string& eventName,
                                const std::vector<engine::AnalyticsParameter>& parameters) {
    std::string error;
    if (!engine::Services::Analytics().LogEvent(eventName, parameters, &error))
        engine::Debug::LogError("Analytics event '" + eventName + "' failed: " + error);
}
