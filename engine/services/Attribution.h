#pragma once
// Install attribution: started with a dev key and the app id; in-app events by name with values.
#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace engine {

// The receiver of the SDK's conversion callbacks (each gets the text the SDK received or its error).
struct AttributionReceiver {
    std::function<void(const std::string&)> onConversionDataSuccess;
    std::function<void(const std::string&)> onConversionDataFail;
    std::function<void(const std::string&)> onAppOpenAttribution;
    std::function<void(const std::string&)> onAppOpenAttributionFailure;
};

class IAttribution {
public:
    virtual ~IAttribution() = default;
    virtual void Init(const std::string& devKey, const std::string& appId,
                      AttributionReceiver receiver = {}) = 0;
    virtual void Start() = 0;
    virtual void SendEvent(const std::string& name,
                           const std::vector<std::pair<std::string, std::string>>& values) = 0;
    // A labelled line in the SDK's own debug log.
    virtual void DebugLog(const std::string& label, const std::string& text) = 0;
};

} // namespace engine
