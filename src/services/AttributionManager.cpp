#include "services/AttributionManager.h"

#include "engine/services/ServiceSettings.h"
#include "engine/services/Services.h"

void AttributionManager::Init() {
    engine::IAttribution& sdk = engine::Services::Attribution();
    sdk.Init(devKey, engine::ServiceSettings::Current().applicationId);
    sdk.Start();
}

void AttributionManager::SendEvent(const std::string& name,
                                   const std::vector<std::pair<std::string, std::string>>& values) {
    engine::Services::Attribution().SendEvent(name, values);
}
