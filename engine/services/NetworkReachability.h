#pragma once
// Network reachability as the OS reports it: reachable (carrier data or a local network) or not.
namespace engine {

class INetworkReachability {
public:
    virtual ~INetworkReachability() = default;
    virtual bool IsReachable() const = 0;
};

} // namespace engine
