#pragma once
// The local app-open ad backend: loads after the configured latency (fill and reachability from the live
// switches) and shows a test ad that the UI draws (TestAdOverlay) until the player closes it.
#include <memory>
#include <optional>
#include <string>

#include "engine/core/Time.h"
#include "engine/services/AppOpenAds.h"

namespace engine {

struct ServiceSwitches;

class LocalAppOpenAds final : public IAppOpenAds {
public:
    explicit LocalAppOpenAds(ServiceSwitches& switches) : switches_(switches) {}
    static constexpr double CloseDelay = 2.0;

    void Load(const std::string& unitId, LoadCompletion completion) override;

    // The ad on screen (null when none) and when it was shown (unscaled ticks).
    AppOpenAd* shown() const { return shown_.get(); }
    Ticks shownAt() const { return shownAt_; }
    bool CanClose() const;
    void CloseShownAd();
    int loads() const { return loads_; }

private:
    friend class LocalAppOpenAd;
    void Deliver(double delay, std::function<void()> raise);
    ServiceSwitches& switches_;
    std::shared_ptr<AppOpenAd> shown_;
    Ticks shownAt_ = 0;
    int serial_ = 0;
    int loads_ = 0;
};

} // namespace engine
