#pragma once
// Install attribution: started with a dev key and the app id; in-app events by name with values.
#include <string>
#include <utility>
#include <vector>

namespace engine {

class IAttribution {
public:
    virtual ~IAttribution() = default;
    virtual void Init(const std::string& devKey, const std::string& appId) = 0;
    virtual void Start() = 0;
    virtual void SendEvent(const std::string& name,
                           const std::vector<std::pair<std::string, std::string>>& values) = 0;
    // A labelled line in the SDK's own debug log.
    virtual void DebugLog(const std::string& label, const std::string& text) = 0;
};

} // namespace engine
