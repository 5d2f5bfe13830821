#pragma once
// The advertising service: starts the ad mediation SDK, keeps an interstitial, a rewarded and a banner
// unit loaded, decides for every interstitial request whether an ad may show (no-ads, the first finished
// drink, the ad interval), shows rewarded ads for rewards, the banner on the menus, app-open ads on later
// launches and after long pauses, and the loop ads on the menus with their warning. Every step is
// reported to analytics and to install attribution.
//
// One persistent component on the services object, reached through instance(). SDK events are handled on
// the main loop (an event from another thread is queued there first).
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "engine/services/AdMediation.h"
#include "engine/services/WallClock.h"
#include "startup/IAppOpenAdGate.h"

class AdsWarning;

class AdsManager : public engine::Behaviour, public IAppOpenAdGate {
    ENGINE_COMPONENT(AdsManager)
public:
    AdsManager() = default;
    // A copy is a new candidate with the scene data of the original.
    AdsManager(const AdsManager& other) : engine::Behaviour(other), _adsWarning(other._adsWarning) {}

    // Scene data: the loop-ad warning strip.
    engine::Ref<AdsWarning> _adsWarning;

    static AdsManager* instance() { return instance_.get(); }

    bool canShowAppOpenAds = true;

    // Interstitials. `actionDone` runs exactly once: at once, or when the ad closes or fails to show.
    void ShowAdUnit(std::function<void()> actionDone, const std::string& position, bool ignore_ads_interval);
    void LoadInterstitial();
    void TryInitAndRequestAd();
    bool CheckInternet() const;
    bool IsNoAds() const;
    void RemoveAds();

    // Rewarded: `actionDone` runs only when the reward is granted (0.2 s of real time after it).
    void ShowRewardVideo(std::function<void()> actionDone, const std::string& position);
    void ShowBanner();
    void HideBanner();
    void ShowMessage(const std::string& msg);

    // App-open gate: the remote switch on, "NoAds" 0 and no ad flow open.
    bool IsCanShowAOA() override;
    void ShowAOA(bool isFirstTime) override;

    // Loop ads on the menus.
    void CooldownAdsIngame();
    void StopCooldownAdsIngame();

    // Preferences "CountOpenApp" and "IS_DRINK_DONE" (written and saved at once).
    static int CountOpenGame();
    static void setCountOpenGame(int value);
    static int IsDrinkDone();
    static void setIsDrinkDone(int value);

    // State, for the game's tests and the services view.
    bool doneAdsInterval() const { return doneAdsInterval_; }
    int interstitialRetryAttempt() const { return interstitialRetryAttempt_; }
    int rewardedRetryAttempt() const { return rewardedRetryAttempt_; }
    int bannerRetryAttempt() const { return bannerRetryAttempt_; }
    int cooldown_interval() const { return cooldown_interval_; }
    bool isCooldownRunning() const { return routine_IngameAds_.IsRunning(); }
    engine::WallClock::TimePoint timeStartPause() const { return _timeStartPause; }
    static const std::string& forceAdsPosition() { return forceAdsPosition_; }
    static const std::string& rewardAdsPosition() { return rewardAdsPosition_; }

    // Every interstitial request since launch (or the last clear), by placement, shown or not.
    int CountInterstitials(const std::string& placement) const;
    const std::vector<std::string>& interstitialRequests() const { return requests_; }
    void ClearRequests() { requests_.clear(); }

    void Awake() override;
    void Start() override;
    void OnDestroy() override;
    void OnApplicationPause(bool paused) override;

    // The restart after the network returns (the offline blocker calls these, with LoadInterstitial).
    void ReinitAdSdk();
    void LoadRewardedAd();
    void InitializeBannerAds();

private:
    void OnSdkInitialized();
    void Initialize();
    void InitializeInterstitialAds();
    void InitializeRewardedAds();
    void DelayInitBanner();
    void LogAdEvent(const std::string& evName, const std::string& placement, const std::string& error);
    void SendAttribution(const std::string& name);
    void OnAdRevenuePaidEvent(const std::string& adUnitId, const engine::AdInfo& info);

    // Interstitial handlers.
    void OnInterstitialLoaded(const std::string& unit, const engine::AdInfo& info);
    void OnInterstitialLoadFailed(const std::string& unit, const engine::AdError& error);
    void OnInterstitialDisplayed(const std::string& unit, const engine::AdInfo& info);
    void OnInterstitialDisplayFailed(const std::string& unit, const engine::AdError& error,
                                     const engine::AdInfo& info);
    void OnInterstitialClicked(const std::string& unit, const engine::AdInfo& info);
    void OnInterstitialHidden(const std::string& unit, const engine::AdInfo& info);
    void RunPendingFullAdsAction();
    // Rewarded handlers.
    void OnRewardedLoaded(const std::string& unit, const engine::AdInfo& info);
    void OnRewardedLoadFailed(const std::string& unit, const engine::AdError& error);
    void OnRewardedDisplayed(const std::string& unit, const engine::AdInfo& info);
    void OnRewardedDisplayFailed(const std::string& unit, const engine::AdError& error,
                                 const engine::AdInfo& info);
    void OnRewardedClicked(const std::string& unit, const engine::AdInfo& info);
    void OnRewardedHidden(const std::string& unit, const engine::AdInfo& info);
    void OnRewardedReceived(const std::string& label, int amount, const engine::AdInfo& info);
    // Banner handlers.
    void OnBannerLoaded(const std::string& unit, const engine::AdInfo& info);
    void OnBannerLoadFailed(const std::string& unit, const engine::AdError& error);

    // Routines.
    engine::Routine WaitEndAdsInterval();
    engine::Routine WaitRewarded(std::function<void()> action);
    engine::Routine DelayedCall(float seconds, std::function<void()> call);
    engine::Routine C_CooldownAdsIngame();
    void RestartCooldown();
    void After(float seconds, std::function<void()> call);

    // Wraps a handler so that it runs on the main loop, and not at all once this component is gone.
    template <class... A> std::function<void(A...)> OnMain(void (AdsManager::*handler)(A...));

    static inline engine::Ref<AdsManager> instance_;
    static inline std::function<void()> actionRewarded_;
    static inline std::function<void()> actionFullAds_;
    static inline std::string forceAdsPosition_;
    // The placement of the request whose interstitial is on screen: requests refused while it shows
    // (a loop ad under a screen's ad) move forceAdsPosition_ on, but the ad's click and close events
    // name the request that showed it, as the ad itself does.
    static inline std::string shownAdsPosition_;
    static inline std::string rewardAdsPosition_;

    bool doneAdsInterval_ = true;
    bool registered_ = false;
    int interstitialRetryAttempt_ = 0;
    int bannerRetryAttempt_ = 0;
    int rewardedRetryAttempt_ = 0;
    int tracking_timeLoadAds_ = 0;
    int cooldown_interval_ = 0;
    engine::WallClock::TimePoint _timeStartPause = engine::WallClock::Zero();
    engine::RoutineHandle routine_IngameAds_;
    std::vector<std::string> requests_;
};
