#pragma once
// Cloud services: a dependency check that reports a status (available or an unavailable reason), then
// remote configuration: defaults, a fetch with its last-fetch information, activation and typed reads of
// the active values. Answers arrive later, on the main loop.
#include <chrono>
#include <cstdint>
#include <functional>
#include <string>
#include <utility>
#include <variant>
#include <vector>

namespace engine {

enum class DependencyStatus {
    Available = 0,
    UnavailableDisabled,
    UnavailableInvalid,
    UnavailableMissing,
    UnavailablePermission,
    UnavailableUpdaterequired,
    UnavailableUpdating,
    UnavailableOther,
};
const char* DependencyStatusName(DependencyStatus status);

enum class FetchTaskOutcome { Completed, Faulted, Cancelled };
enum class LastFetchStatus { Success, Failure, Pending };
enum class FetchFailureReason { Invalid, Throttled, Error };

struct FetchInfo {
    LastFetchStatus status = LastFetchStatus::Failure;
    FetchFailureReason reason = FetchFailureReason::Invalid;
    std::chrono::system_clock::time_point throttledEnd{};
    std::chrono::system_clock::time_point lastFetchTime{};
};

using RemoteDefault = std::variant<bool, int64_t, std::string>;

class ICloudServices {
public:
    virtual ~ICloudServices() = default;
    virtual void CheckDependencies(std::function<void(DependencyStatus)> done) = 0;
    // The service's name in its messages.
    virtual std::string Name() const = 0;

    virtual void SetDefaults(const std::vector<std::pair<std::string, RemoteDefault>>& defaults) = 0;
    virtual void Fetch(double cacheExpirationSeconds, std::function<void(FetchTaskOutcome)> done) = 0;
    virtual FetchInfo LastFetch() const = 0;
    virtual void Activate() = 0;
    // Whether the active values (fetched and activated, or the defaults) define the key.
    virtual bool HasValue(const std::string& key) const = 0;
    // Reads with the service's own conversion: texts "true"/"1"/"yes"/"on" are true, anything else
    // false; a text that is not a whole number reads 0; an undefined key reads false, 0 or "".
    virtual bool GetBool(const std::string& key) const = 0;
    virtual double GetDouble(const std::string& key) const = 0;
    virtual std::string GetString(const std::string& key) const = 0;
};

} // namespace engine
