#pragma once
// App-open ads: load by unit id (the completion answers the ad or an error), then show the loaded ad,
// whose events come as below (maybe from another thread: hand them to the main loop).
#include <functional>
#include <memory>
#include <string>

#include "engine/services/SdkEvent.h"

namespace engine {

class AppOpenAd {
public:
    virtual ~AppOpenAd() = default;
    virtual const std::string& adUnitId() const = 0;
    virtual void Show() = 0;

    SdkEvent<> dismissed;
    SdkEvent<std::string> failedToPresent; // the error's message
    SdkEvent<> presented;
    SdkEvent<> impressionRecorded;
    SdkEvent<std::string, long long> paid; // currency code, value in micros
};

class IAppOpenAds {
public:
    virtual ~IAppOpenAds() = default;
    // Exactly one of `ad` or `error` (a message) is set in the completion.
    using LoadCompletion = std::function<void(std::shared_ptr<AppOpenAd> ad, const std::string* error)>;
    virtual void Load(const std::string& unitId, LoadCompletion completion) = 0;
};

} // namespace engine
