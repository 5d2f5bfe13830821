#pragma once
// The local ad mediation backend: behaves like a well-behaved SDK in test mode. It reads the live
// switches (Services::Switches()) at every use, answers through the main-loop queue after the configured
// latency (or from a worker thread, when switched so), and shows a test ad that the UI draws over
// everything (TestAdOverlay) until the player closes it.
#include <map>
#include <optional>
#include <string>

#include "engine/core/Time.h"
#include "engine/services/AdMediation.h"

namespace engine {

struct ServiceSwitches;

class LocalAdMediation final : public IAdMediation {
public:
    explicit LocalAdMediation(ServiceSwitches& switches) : switches_(switches) {}

    // The close button shows after this long; closing a rewarded ad before it means no reward.
    static constexpr double InterstitialCloseDelay = 2.0;
    static constexpr double RewardedCloseDelay = 5.0;

    void SetSdkKey(const std::string& key) override;
    void Initialize() override;
    bool IsInitialized() const override { return initialized_; }

    void LoadInterstitial(const std::string& unitId) override { Load(AdFormat::Interstitial, unitId); }
    bool IsInterstitialReady(const std::string& unitId) const override { return IsReady(unitId); }
    void ShowInterstitial(const std::string& unitId, const std::string& placement) override {
        Show(AdFormat::Interstitial, unitId, placement);
    }
    void LoadRewarded(const std::string& unitId) override { Load(AdFormat::Rewarded, unitId); }
    bool IsRewardedReady(const std::string& unitId) const override { return IsReady(unitId); }
    void ShowRewarded(const std::string& unitId, const std::string& placement) override {
        Show(AdFormat::Rewarded, unitId, placement);
    }

    void CreateBanner(const std::string& unitId) override;
    void SetBannerExtraParameter(const std::string& unitId, const std::string& key,
                                 const std::string& value) override;
    void SetBannerWidth(const std::string& unitId, float pixels) override;
    void ShowBanner(const std::string& unitId) override;
    void HideBanner(const std::string& unitId) override;

    // What the UI draws.
    struct ShownAd {
        AdFormat format;
        std::string unitId;
        std::string placement;
        Ticks shownAt; // unscaled ticks
    };
    const std::optional<ShownAd>& shown() const { return shown_; }
    double closeDelay() const;
    // The close button is up (the delay has passed).
    bool CanClose() const;
    bool bannerVisible() const { return bannerCreated_ && bannerLoaded_ && bannerVisible_; }
    bool bannerShowCalled() const { return bannerVisible_; }
    const std::string& bannerUnitId() const { return bannerUnit_; }

    // The player closes the shown ad: a rewarded ad watched to its close delay grants the reward first.
    void CloseShownAd();
    void ClickShownAd();
    // The key was set (its value is never shown).
    bool hasSdkKey() const { return !sdkKey_.empty(); }
    int loadRequests(const std::string& unitId) const;

private:
    void Load(AdFormat format, const std::string& unitId);
    bool IsReady(const std::string& unitId) const;
    void Show(AdFormat format, const std::string& unitId, const std::string& placement);
    AdUnitEvents& EventsOf(AdFormat format);
    // Runs `raise` after `delay` s: from the main loop, or from a worker thread when switched so.
    void Deliver(double delay, std::function<void()> raise);
    AdInfo InfoFor(AdFormat format, const std::string& unitId) const;

    struct Unit {
        bool loading = false;
        bool ready = false;
        int loads = 0;
    };
    ServiceSwitches& switches_;
    std::string sdkKey_;
    bool initialized_ = false;
    bool initializing_ = false;
    std::map<std::string, Unit> units_;
    std::optional<ShownAd> shown_;
    int showSerial_ = 0;
    std::string bannerUnit_;
    bool bannerCreated_ = false;
    bool bannerLoaded_ = false;
    bool bannerVisible_ = false;
    int bannerSerial_ = 0;
};

} // namespace engine
