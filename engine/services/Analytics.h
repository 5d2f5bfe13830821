#pragma once
// Analytics: events with string (or number) parameters and user properties. A call may fail in the
// backend: it then answers false with the failure's text, which the caller must deal with.
#include <string>
#include <utility>
#include <vector>

namespace engine {

struct AnalyticsParameter {
    std::string name;
    std::string value;
};

class IAnalytics {
public:
    virtual ~IAnalytics() = default;
    virtual bool LogEvent(const std::string& name, const std::vector<AnalyticsParameter>& parameters,
                          std::string* error = nullptr) = 0;
    virtual bool SetUserProperty(const std::string& name, const std::string& value,
                                 std::string* error = nullptr) = 0;
};

} // namespace engine
