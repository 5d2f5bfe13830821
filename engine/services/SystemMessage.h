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
    // Opens a store page link. Only a link of the store's form ("market://details?id=" and an application
    // identifier) is taken; anything else is refused (false) and nothing is opened.
    virtual bool OpenLink(const std::string& url) = 0;
};

// "market://details?id=" followed by a dotted application identifier (letters, digits, underscores;
// each part starting with a letter; at most 255 characters in all).
bool IsStoreLink(const std::string& url);

} // namespace engine
