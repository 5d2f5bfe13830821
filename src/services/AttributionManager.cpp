/*
 * Connects the game to the install attribution backend. Init hands over the dev key, the running
 * application's id and four callbacks, then starts the backend; SendEvent passes events straight
 * on without checking that Init has run.
 */
#include "services/AttributionManager.h"

#include "engine/services/ServiceSettings.h"
#include "engine/services/Services.h"

void AttributionManager::Init() {
    engine::IAttribution& sdk = engine::Services::Attribution();
    engine::Ref<AttributionManager> self(this);
    // Wraps a member callback so that it looks the component up on each call and does nothing once
    // it is gone. The call through the member pointer is virtual, so a derived class receives it
    // in its override.
    auto forward = [self](void (AttributionManager::*callback)(const std::string&)) {
        return [self, callback](const std::string& text) {
            if (AttributionManager* m = self.get()) (m->*callback)(text);
        };
    };
    // The callbacks are matched by position and share one signature, so a swapped pair would still
    // compile and log under the wrong label.
    sdk.Init(devKey, engine::ServiceSettings::Current().applicationId,
             {forward(&AttributionManager::onConversionDataSuccess),
              forward(&AttributionManager::onConversionDataFail),
              forward(&AttributionManager::onAppOpenAttribution),
              forward(&AttributionManager::onAppOpenAttributionFailure)});
    sdk.Start();
}

void AttributionManager::SendEvent(const std::string& name,
                                   const std::vector<std::pair<std::string, std::string>>& values) {
    engine::Services::Attribution().SendEvent(name, values);
}

void AttributionManager::onConversionDataSuccess(const std::string& conversionData) {
    engine::Services::Attribution().DebugLog("onConversionDataSuccess", conversionData);
}
void AttributionManager::onConversionDataFail(const std::string& error) {
    engine::Services::Attribution().DebugLog("onConversionDataFail", error);
}
void AttributionManager::onAppOpenAttribution(const std::string& attributionData) {
    engine::Services::Attribution().DebugLog("onAppOpenAttribution", attributionData);
}
void AttributionManager::onAppOpenAttributionFailure(const std::string& error) {
    engine::Services::Attribution().DebugLog("onAppOpenAttributionFailure", error);
}
