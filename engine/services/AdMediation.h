#pragma once
// Ad mediation: one SDK for interstitial, rewarded and banner ad units, with revenue reports.
//
// Initialise with the SDK key (it succeeds or fails later, as the Initialised event or silence); then per
// unit load / is-ready / show. Every answer comes as an event, later, maybe from another thread: the
// game's handlers must hand them over to the main loop (ServiceQueue) before touching game state.
// After a show the SDK reports either a display failure, or a display and later the hidden event.
#include <string>

#include "engine/services/SdkEvent.h"

namespace engine {

enum class AdFormat { Interstitial, Rewarded, Banner, MRec };

const char* AdFormatName(AdFormat format); // "INTER", "REWARDED", "BANNER", "MREC"

struct AdInfo {
    std::string adUnitId;
    AdFormat format = AdFormat::Interstitial;
    std::string networkName;
    std::string placement;
    double revenue = 0.0;
};

struct AdError {
    int code = 0;
    std::string message;
};

// The events of one kind of unit.
struct AdUnitEvents {
    SdkEvent<std::string, AdInfo> loaded;      // unit id, info
    SdkEvent<std::string, AdError> loadFailed; // unit id, error
    SdkEvent<std::string, AdInfo> displayed;
    SdkEvent<std::string, AdError, AdInfo> displayFailed;
    SdkEvent<std::string, AdInfo> clicked;
    SdkEvent<std::string, AdInfo> hidden;
    SdkEvent<std::string, AdInfo> revenuePaid;
    // Rewarded units only: label, amount, info.
    SdkEvent<std::string, int, AdInfo> rewardReceived;

    void UnsubscribeAll(const void* owner) {
        loaded.UnsubscribeAll(owner);
        loadFailed.UnsubscribeAll(owner);
        displayed.UnsubscribeAll(owner);
        displayFailed.UnsubscribeAll(owner);
        clicked.UnsubscribeAll(owner);
        hidden.UnsubscribeAll(owner);
        revenuePaid.UnsubscribeAll(owner);
        rewardReceived.UnsubscribeAll(owner);
    }
};

class IAdMediation {
public:
    virtual ~IAdMediation() = default;

    virtual void SetSdkKey(const std::string& key) = 0;
    virtual void Initialize() = 0;
    virtual bool IsInitialized() const = 0;

    virtual void LoadInterstitial(const std::string& unitId) = 0;
    virtual bool IsInterstitialReady(const std::string& unitId) const = 0;
    // `placement` only labels the test ad; the SDK sends nothing with it.
    virtual void ShowInterstitial(const std::string& unitId, const std::string& placement) = 0;

    virtual void LoadRewarded(const std::string& unitId) = 0;
    virtual bool IsRewardedReady(const std::string& unitId) const = 0;
    virtual void ShowRewarded(const std::string& unitId, const std::string& placement) = 0;

    // The banner: created at the bottom centre (and loaded at once), then shown or hidden.
    virtual void CreateBanner(const std::string& unitId) = 0;
    virtual void SetBannerExtraParameter(const std::string& unitId, const std::string& key,
                                         const std::string& value) = 0;
    virtual void SetBannerWidth(const std::string& unitId, float pixels) = 0;
    virtual void ShowBanner(const std::string& unitId) = 0;
    virtual void HideBanner(const std::string& unitId) = 0;

    SdkEvent<> initialized;
    AdUnitEvents interstitial;
    AdUnitEvents rewarded;
    AdUnitEvents banner;
    AdUnitEvents mrec;

    void UnsubscribeAll(const void* owner) {
        initialized.UnsubscribeAll(owner);
        interstitial.UnsubscribeAll(owner);
        rewarded.UnsubscribeAll(owner);
        banner.UnsubscribeAll(owner);
        mrec.UnsubscribeAll(owner);
    }
};

} // namespace engine
