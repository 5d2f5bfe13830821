#pragma once
// The OS's short system message ("toast") and its "open network settings". The local backend records
// both; the UI shows the latest message as a small strip for a short while.
#include <string>

namespace engine {

class ISystemMessage {
public:
    virtual ~ISystemMessage() = default;
    virtual void Show(const std::string& text) = 0;
    virtual void OpenNetworkSettings() = 0;
};

} // namespace engine
