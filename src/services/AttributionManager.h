#pragma once
// Install attribution: the ads service starts it when the ad SDK is ready and sends its in-app events
// through it. Its dev key and store app id are build settings.
#include <string>
#include <utility>
#include <vector>

#include "foundation/Singleton.h"

class AttributionManager : public Singleton<AttributionManager> {
    ENGINE_COMPONENT(AttributionManager)
public:
    AttributionManager() = default;
    AttributionManager(const AttributionManager& other)
        : Singleton(other), devKey(other.devKey), appID(other.appID) {}

    std::string devKey;
    // The app's store identifier as the build sets it. Init hands the backend the identifier of the
    // running application instead, so a stale value here cannot misattribute installs.
    std::string appID;

    // Initialises the attribution backend with the dev key and the app id, then starts it.
    void Init();
    void SendEvent(const std::string& name,
                   const std::vector<std::pair<std::string, std::string>>& values = {});

    // The attribution backend's conversion callbacks: each writes one labelled line to its debug log.
    virtual void onConversionDataSuccess(const std::string& conversionData);
    virtual void onConversionDataFail(const std::string& error);
    virtual void onAppOpenAttribution(const std::string& attributionData);
    virtual void onAppOpenAttributionFailure(const std::string& error);
};
