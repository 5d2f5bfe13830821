/*
 * Runs the game's interstitial, rewarded and banner ads and decides when app-open ads may appear.
 * Awake starts the ad SDK, whose initialised event leads to the subscriptions and first loads. SDK
 * events come back through OnMain on the main thread, where they schedule reloads, run the
 * caller's stored action and send analytics. canShowAppOpenAds holds app-open ads back while a
 * full-screen ad is requested or shown, and doneAdsInterval_ spaces interstitials apart. Failed
 * loads are tried again after a growing delay, and a separate countdown asks for interstitials
 * during play.
 */
#include "services/AdsManager.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <tuple>

#include "engine/core/Debug.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/platform/Preferences.h"
#include "engine/render/Screen.h"
#include "engine/services/ServiceQueue.h"
#include "engine/services/ServiceSettings.h"
#include "engine/services/Services.h"
#include "services/AdsWarning.h"
#include "services/AnalyticsManager.h"
#include "services/AppOpenAdManager.h"
#include "services/AttributionManager.h"
#include "services/RemoteConfigControl.h"

namespace {

const engine::ServiceSettings& Settings() {
    return engine::ServiceSettings::Current();
}

engine::IAdMediation& Sdk() {
    return engine::Services::Ads();
}

// 2, 4, 8, 16, 32, then 64 s.
float RetryDelay(int attempt) {
    // Callers raise their counter first, so a first failure passes 1 and waits 2 s. The exponent
    // is held between 0 and 6: attempt 9 still waits 64 s.
    return static_cast<float>(std::pow(2.0, std::min(6, std::max(0, attempt))));
}

constexpr float kReloadAfterClose = 0.5f;
constexpr float kRewardedFirstLoad = 0.3f;
constexpr float kBannerCreateDelay = 0.5f;
constexpr float kRewardDelay = 0.2f;
constexpr const char* kAdPlatform = "local_mediation";

} // namespace

// Wraps a member handler as an SDK callback that only queues the real call for the main thread.
// The arguments are copied into a tuple of decayed types, because references handed over by the
// SDK may no longer be valid when the queued call runs.
template <class... A> std::function<void(A...)> AdsManager::OnMain(void (AdsManager::*handler)(A...)) {
    engine::Ref<AdsManager> self(this);
    return [self, handler](A... args) {
        engine::ServiceQueue::RunOnMainThread(
            [self, handler, values = std::make_tuple(std::decay_t<A>(args)...)] {
                // Tested when the queued call runs, not when it is queued, so an event that
                // arrives before the manager is destroyed but is handled after it gets dropped.
                if (AdsManager* s = self.get())
                    std::apply([&](const auto&... a) { (s->*handler)(a...); }, values);
            });
    };
}

// ---------------------------------------------------------------------------------------------------------
// Start-up

void AdsManager::Awake() {
    // A second manager destroys its own object and returns before registered_ is set. Start,
    // OnDestroy and OnApplicationPause test that flag, so a duplicate neither counts a launch nor
    // removes the first manager's subscriptions.
    if (instance_ && instance_.get() != this) {
        engine::Object::Destroy(gameObject());
        return;
    }
    instance_ = this;
    registered_ = true;
    engine::Object::DontDestroyOnLoad(gameObject());
    IAppOpenAdGate::Install(this);
    // Subscribed before Initialize is called, so the event cannot be missed even if it is raised
    // during that call.
    Sdk().initialized.Subscribe(this, OnMain(&AdsManager::OnSdkInitialized));
    Sdk().SetSdkKey(Settings().adSdkKey);
    Sdk().Initialize();
}

void AdsManager::Start() {
    if (!registered_) return;
    // Counted before any use in ShowAOA that follows, where a value of 1 means the first launch.
    setCountOpenGame(CountOpenGame() + 1);
    if (IsCanShowAOA()) AppOpenAdManager::Instance()->LoadAd();
}

void AdsManager::OnDestroy() {
    if (!registered_) return;
    Sdk().UnsubscribeAll(this);
    IAppOpenAdGate::Uninstall(this);
    // Cleared only if it still refers to this object, so another manager's registration is left
    // alone.
    if (instance_.get() == this) instance_ = nullptr;
}

void AdsManager::OnSdkInitialized() {
    engine::Debug::Log("Ad SDK initialised");
    if (AttributionManager* attribution = AttributionManager::I()) {
        attribution->Init();
    } else {
        engine::Debug::LogWarning("AdsManager: no attribution manager; attribution is not started");
    }
    // The shared revenue handler is attached before the formats are set up and start loading. A
    // missing attribution manager only causes a warning; ads are set up either way.
    Initialize();
    InitializeInterstitialAds();
    InitializeRewardedAds();
    InitializeBannerAds();
}

void AdsManager::ReinitAdSdk() {
    // Needs a connection and does nothing once the SDK is ready. No new subscription is made,
    // because the one from Awake is still in place.
    if (!CheckInternet() || Sdk().IsInitialized()) return;
    Sdk().SetSdkKey(Settings().adSdkKey);
    Sdk().Initialize();
}

void AdsManager::TryInitAndRequestAd() {
    // If the SDK is still not ready after this, the rewarded load returns without effect, while
    // the interstitial load schedules its own retry.
    ReinitAdSdk();
    LoadRewardedAd();
    LoadInterstitial();
    InitializeBannerAds();
}

bool AdsManager::CheckInternet() const {
    return engine::Services::Network().IsReachable();
}

bool AdsManager::IsNoAds() const {
    // A missing key reads as 0, so ads are on by default.
    return engine::Preferences::GetInt("NoAds", 0) != 0;
}

void AdsManager::RemoveAds() {
    engine::Preferences::SetInt("NoAds", 1);
    // ShowAdUnit reads the stored flag on each call, so later requests complete at once without an
    // ad; the running countdown has to be stopped separately.
    StopCooldownAdsIngame();
}

int AdsManager::CountOpenGame() {
    return engine::Preferences::GetInt("CountOpenApp", 0);
}
void AdsManager::setCountOpenGame(int value) {
    engine::Preferences::SetInt("CountOpenApp", value);
    engine::Preferences::Save();
}
// While this is 0, which is also the result for a missing key, ShowAdUnit shows no interstitial
// and completes at once.
int AdsManager::IsDrinkDone() {
    return engine::Preferences::GetInt("IS_DRINK_DONE", 0);
}
void AdsManager::setIsDrinkDone(int value) {
    engine::Preferences::SetInt("IS_DRINK_DONE", value);
    engine::Preferences::Save();
}

void AdsManager::LogAdEvent(const std::string& evName, const std::string& placement,
                            const std::string& error) {
    // Analytics is optional: without a manager the event is dropped and ad handling goes on.
    // SendAttribution follows the same rule.
    if (AnalyticsManager* analytics = AnalyticsManager::instance())
        analytics->LogAdsEvent(evName, placement, error);
}

void AdsManager::SendAttribution(const std::string& name) {
    if (AttributionManager* attribution = AttributionManager::I()) attribution->SendEvent(name);
}

void AdsManager::After(float seconds, std::function<void()> call) {
    StartCoroutine(DelayedCall(seconds, std::move(call)));
}

// The function is taken by value because the coroutine outlives the call to After and must own
// what it runs later.
engine::Routine AdsManager::DelayedCall(float seconds, std::function<void()> call) {
    co_await engine::Wait::Seconds(seconds);
    if (call) call();
}

// ---------------------------------------------------------------------------------------------------------
// Interstitials

void AdsManager::InitializeInterstitialAds() {
    engine::AdUnitEvents& ev = Sdk().interstitial;
    ev.loaded.Subscribe(this, OnMain(&AdsManager::OnInterstitialLoaded));
    ev.loadFailed.Subscribe(this, OnMain(&AdsManager::OnInterstitialLoadFailed));
    ev.displayed.Subscribe(this, OnMain(&AdsManager::OnInterstitialDisplayed));
    ev.displayFailed.Subscribe(this, OnMain(&AdsManager::OnInterstitialDisplayFailed));
    ev.clicked.Subscribe(this, OnMain(&AdsManager::OnInterstitialClicked));
    ev.hidden.Subscribe(this, OnMain(&AdsManager::OnInterstitialHidden));
    ev.revenuePaid.Subscribe(this, [](std::string, engine::AdInfo) {}); // reported by the shared handler
    LoadInterstitial();
}

void AdsManager::LoadInterstitial() {
    engine::Debug::Log("Load Full Ads");
    if (!Sdk().IsInitialized()) {
        // Shares its counter with failed loads, so waiting for the SDK also lengthens the delay.
        // OnInterstitialLoaded sets it back to 0.
        ++interstitialRetryAttempt_;
        engine::Debug::Log("Ad SDK not ready; the interstitial load is retried");
        After(RetryDelay(interstitialRetryAttempt_), [this] { LoadInterstitial(); });
        return;
    }
    const std::string& unit = Settings().interstitialAdUnitId;
    if (Sdk().IsInterstitialReady(unit)) {
        engine::Debug::Log("Load Full Ads - AdsIsReady - Not Load");
        return;
    }
    Sdk().LoadInterstitial(unit);
    // Whole seconds, read again in OnInterstitialLoaded: a load started at 12.9 and finished at
    // 15.1 is logged as 15 - 12 = 3.
    tracking_timeLoadAds_ = static_cast<int>(engine::Time::timeAsDouble());
}

void AdsManager::ShowAdUnit(std::function<void()> actionDone, const std::string& position,
                            bool ignore_ads_interval) {
    // Recorded before any test, so CountInterstitials counts requests, including those that end
    // without an ad.
    requests_.push_back(position);
    // Held down while the request is decided. The paths that show no ad raise it again here;
    // otherwise the hidden or display-failed event does.
    canShowAppOpenAds = false;
    forceAdsPosition_ = position;
    // When no ad is shown, actionDone runs inside this call; when one is shown, it is stored and
    // runs after the ad closes or fails to display. Callers must cope with both timings.
    if (IsNoAds() || IsDrinkDone() == 0) {
        if (actionDone) actionDone();
        canShowAppOpenAds = true;
        return;
    }
    // ignore_ads_interval skips only this spacing test; the no-ads test above and the readiness
    // test below still apply.
    if (!ignore_ads_interval && !doneAdsInterval_) {
        canShowAppOpenAds = true;
        engine::Debug::Log("miss time");
        if (actionDone) actionDone();
        return;
    }
    SendAttribution("af_inters_ad_eligible");
    const std::string& unit = Settings().interstitialAdUnitId;
    if (Sdk().IsInterstitialReady(unit)) {
        engine::Debug::Log("ad ready, show ad");
        SendAttribution("af_inters_api_called");
        // Shuts the interval before the ad appears, so further requests that respect the interval
        // are turned away until WaitEndAdsInterval opens it again.
        doneAdsInterval_ = false;
        // A completion still pending from an earlier ad runs now: each runs exactly once.
        if (actionFullAds_) RunPendingFullAdsAction();
        // Stored only after the earlier completion has run, because running it empties this
        // member.
        actionFullAds_ = std::move(actionDone);
        // Set only when an ad is shown, unlike forceAdsPosition_, which changes with each request.
        // Click and close events therefore name the placement of the shown ad.
        shownAdsPosition_ = position;
        Sdk().ShowInterstitial(unit, position);
        return;
    }
    // This request goes without an ad, but the load started here may serve a later one.
    LoadInterstitial();
    canShowAppOpenAds = true;
    engine::Debug::Log("ad not ready");
    if (actionDone) actionDone();
    LogAdEvent(
        "inter_ad",
        CheckInternet() ? "InterstitialNotReady_InternetReady" : "InterstitialNotReady_InternetNotReady", "");
    LogAdEvent("inter_ad", "InterstitialNotReady", "");
}

engine::Routine AdsManager::WaitEndAdsInterval() {
    // The capping time is read when the wait starts, so a configuration change during the wait
    // affects only later ones.
    co_await engine::Wait::SecondsRealtime(
        static_cast<float>(RemoteConfigControl::Values().inter_ad_capping_time));
    doneAdsInterval_ = true;
}

void AdsManager::RunPendingFullAdsAction() {
    // The action is moved out and the member emptied before the call. The action may itself call
    // ShowAdUnit and store a new completion, which clearing afterwards would wipe out. The
    // explicit nullptr is needed because a moved-from std::function has an unspecified state.
    std::function<void()> action = std::move(actionFullAds_);
    actionFullAds_ = nullptr;
    if (action) action();
}

void AdsManager::OnInterstitialLoaded(const std::string&, const engine::AdInfo&) {
    interstitialRetryAttempt_ = 0;
    LogAdEvent("inter_ad", "InterstitialAdLoadedEvent", "");
    const int seconds = static_cast<int>(engine::Time::timeAsDouble()) - tracking_timeLoadAds_;
    LogAdEvent("inter_ad", "InterstitialAdLoadedEvent_TimeLoad_" + std::to_string(seconds), "");
}

void AdsManager::OnInterstitialLoadFailed(const std::string&, const engine::AdError&) {
    ++interstitialRetryAttempt_;
    After(RetryDelay(interstitialRetryAttempt_), [this] { LoadInterstitial(); });
    LogAdEvent("inter_ad", "InterstitialAdLoadFailedEvent", "");
}

void AdsManager::OnInterstitialDisplayed(const std::string&, const engine::AdInfo&) {
    SendAttribution("af_inters_displayed");
}

void AdsManager::OnInterstitialDisplayFailed(const std::string&, const engine::AdError&,
                                             const engine::AdInfo&) {
    // The caller's completion runs here just as after a normal close, so the game goes on even
    // though no ad appeared.
    if (actionFullAds_) {
        RunPendingFullAdsAction();
        doneAdsInterval_ = false;
        StartCoroutine(WaitEndAdsInterval());
    }
    canShowAppOpenAds = true;
    After(kReloadAfterClose, [this] { LoadInterstitial(); });
    LogAdEvent("inter_ad", "InterstitialAdShowFailedEvent", "");
}

void AdsManager::OnInterstitialClicked(const std::string&, const engine::AdInfo&) {
    LogAdEvent("inter_ad", "InterstitialAdClickEvent", "");
    LogAdEvent("inter_ad", "InterstitialAdClickEvent_" + shownAdsPosition_, "");
}

void AdsManager::OnInterstitialHidden(const std::string&, const engine::AdInfo&) {
    // Normal end of an interstitial: the completion runs, the interval starts counting from the
    // close rather than from the show, and the next ad is loaded half a second later.
    if (actionFullAds_) {
        RunPendingFullAdsAction();
        doneAdsInterval_ = false;
        StartCoroutine(WaitEndAdsInterval());
    }
    canShowAppOpenAds = true;
    After(kReloadAfterClose, [this] { LoadInterstitial(); });
    LogAdEvent("inter_ad", "InterstitialAdClosedEvent", "");
    LogAdEvent("inter_ad", "InterstitialAdClosedEvent_" + shownAdsPosition_, "");
}

// ---------------------------------------------------------------------------------------------------------
// Rewarded

void AdsManager::InitializeRewardedAds() {
    engine::AdUnitEvents& ev = Sdk().rewarded;
    ev.loaded.Subscribe(this, OnMain(&AdsManager::OnRewardedLoaded));
    ev.loadFailed.Subscribe(this, OnMain(&AdsManager::OnRewardedLoadFailed));
    ev.displayed.Subscribe(this, OnMain(&AdsManager::OnRewardedDisplayed));
    ev.displayFailed.Subscribe(this, OnMain(&AdsManager::OnRewardedDisplayFailed));
    ev.clicked.Subscribe(this, OnMain(&AdsManager::OnRewardedClicked));
    ev.hidden.Subscribe(this, OnMain(&AdsManager::OnRewardedHidden));
    ev.rewardReceived.Subscribe(this, OnMain(&AdsManager::OnRewardedReceived));
    ev.revenuePaid.Subscribe(this, [](std::string, engine::AdInfo) {});
    // Handlers are attached before the first load is scheduled, so its outcome reaches them.
    After(kRewardedFirstLoad, [this] { LoadRewardedAd(); });
}

void AdsManager::LoadRewardedAd() {
    // Unlike LoadInterstitial, this does not reschedule itself when the SDK is not ready;
    // InitializeRewardedAds schedules the load once the SDK reports in.
    if (!Sdk().IsInitialized()) return;
    Sdk().LoadRewarded(Settings().rewardedAdUnitId);
}

// The action runs only if the reward is granted, and it is dropped when no ad is ready. Neither
// the no-ads flag nor the interstitial interval is tested here.
void AdsManager::ShowRewardVideo(std::function<void()> actionDone, const std::string& position) {
    canShowAppOpenAds = false;
    rewardAdsPosition_ = position;
    SendAttribution("af_rewarded_ad_eligible");
    const std::string& unit = Settings().rewardedAdUnitId;
    if (Sdk().IsRewardedReady(unit)) {
        SendAttribution("af_rewarded_api_called");
        // Replaces an action left from an earlier ad that ended without a reward, so that one can
        // no longer be granted.
        actionRewarded_ = std::move(actionDone);
        Sdk().ShowRewarded(unit, position);
        return;
    }
    canShowAppOpenAds = true;
    // Being offline changes the logged placement and also shows the player a message; a missing ad
    // with a working connection is only logged.
    std::string placement = "RewardedVideoAdNotReady_InternetReady";
    if (!CheckInternet()) {
        ShowMessage("No internet connection!");
        placement = "RewardedVideoAdNotReady_InternetNotReady";
    }
    LogAdEvent("reward_ad", placement, "");
    LogAdEvent("reward_ad", "RewardedVideoAdNotReady", "");
}

void AdsManager::OnRewardedLoaded(const std::string&, const engine::AdInfo&) {
    engine::Debug::Log("Rewarded ad loaded");
    rewardedRetryAttempt_ = 0;
    LogAdEvent("reward_ad", "RewardedVideoAdLoadSuccessEvent", "");
}

void AdsManager::OnRewardedLoadFailed(const std::string&, const engine::AdError&) {
    ++rewardedRetryAttempt_;
    After(RetryDelay(rewardedRetryAttempt_), [this] { LoadRewardedAd(); });
    LogAdEvent("reward_ad", "RewardedVideoAdLoadFailedEvent", "");
}

void AdsManager::OnRewardedDisplayed(const std::string&, const engine::AdInfo&) {
    SendAttribution("af_rewarded_ad_displayed");
    // The next load is scheduled while this ad is still on screen, and again once it is hidden.
    After(kReloadAfterClose, [this] { LoadRewardedAd(); });
    LogAdEvent("reward_ad", "RewardedVideoAdDisplayedEvent", "");
}

void AdsManager::OnRewardedDisplayFailed(const std::string&, const engine::AdError&, const engine::AdInfo&) {
    After(kReloadAfterClose, [this] { LoadRewardedAd(); });
    canShowAppOpenAds = true;
    LogAdEvent("reward_ad", "RewardedVideoAdShowFailedEvent", "");
}

void AdsManager::OnRewardedClicked(const std::string&, const engine::AdInfo&) {
    engine::Debug::Log("Rewarded ad clicked");
}

// Closing the ad grants nothing. The reward depends on OnRewardedReceived alone, so an ad left
// early pays out nothing.
void AdsManager::OnRewardedHidden(const std::string&, const engine::AdInfo&) {
    After(kReloadAfterClose, [this] { LoadRewardedAd(); });
    canShowAppOpenAds = true;
    LogAdEvent("reward_ad", "RewardedVideoAdDismissedEvent", "");
}

void AdsManager::OnRewardedReceived(const std::string&, int, const engine::AdInfo&) {
    // The reward action is taken as it is granted, so a reward reported twice grants once.
    if (actionRewarded_) {
        std::function<void()> action = std::move(actionRewarded_);
        actionRewarded_ = nullptr;
        // The coroutine receives the action itself, so a new ShowRewardVideo call can fill
        // actionRewarded_ during the delay without touching this reward.
        StartCoroutine(WaitRewarded(std::move(action)));
    }
    // A rewarded ad also restarts the interstitial interval, so a normal interstitial does not
    // follow it directly.
    doneAdsInterval_ = false;
    StartCoroutine(WaitEndAdsInterval());
    canShowAppOpenAds = true;
    LogAdEvent("reward_ad", "RewardedVideoAdRewardedEvent", "");
    LogAdEvent("reward_ad", "RewardedVideoAdRewardedEvent_" + rewardAdsPosition_, "");
}

engine::Routine AdsManager::WaitRewarded(std::function<void()> action) {
    co_await engine::Wait::SecondsRealtime(kRewardDelay);
    if (action) action();
}

void AdsManager::ShowMessage(const std::string& msg) {
    // The text is captured by copy, since the caller's string may be gone when the queued call
    // runs.
    engine::ServiceQueue::RunOnMainThread([msg] { engine::Services::Message().Show(msg); });
}

// ---------------------------------------------------------------------------------------------------------
// Banner and revenue

void AdsManager::InitializeBannerAds() {
    engine::AdUnitEvents& ev = Sdk().banner;
    ev.loaded.Subscribe(this, OnMain(&AdsManager::OnBannerLoaded));
    ev.loadFailed.Subscribe(this, OnMain(&AdsManager::OnBannerLoadFailed));
    After(kBannerCreateDelay, [this] { DelayInitBanner(); });
}

// Used for the first creation and for each retry, so a failed banner is created and configured
// anew. The settings follow CreateBanner because they apply to that unit.
void AdsManager::DelayInitBanner() {
    const std::string& unit = Settings().bannerAdUnitId;
    Sdk().CreateBanner(unit);
    Sdk().SetBannerExtraParameter(unit, "adaptive_banner", "false");
    Sdk().SetBannerWidth(unit, static_cast<float>(engine::Screen::width()));
}

void AdsManager::OnBannerLoaded(const std::string& unit, const engine::AdInfo&) {
    bannerRetryAttempt_ = 0;
    engine::Debug::Log("Banner Loaded:" + unit);
    LogAdEvent("banner_ad", "banner_loaded", "");
}

void AdsManager::OnBannerLoadFailed(const std::string&, const engine::AdError& error) {
    ++bannerRetryAttempt_;
    After(RetryDelay(bannerRetryAttempt_), [this] { DelayInitBanner(); });
    // The only load failure here that passes the SDK's error text on to analytics.
    LogAdEvent("banner_ad", "banner_load_fail", error.message);
}

void AdsManager::ShowBanner() {
    if (IsNoAds()) return;
    Sdk().ShowBanner(Settings().bannerAdUnitId);
}

void AdsManager::HideBanner() {
    // Not tied to the no-ads flag, so a banner already on screen can still be hidden after ads are
    // removed.
    Sdk().HideBanner(Settings().bannerAdUnitId);
}

void AdsManager::Initialize() {
    // One handler serves all four formats, which gives the revenue event the same fields whichever
    // format earned it.
    auto revenue = OnMain(&AdsManager::OnAdRevenuePaidEvent);
    Sdk().interstitial.revenuePaid.Subscribe(this, revenue);
    Sdk().rewarded.revenuePaid.Subscribe(this, revenue);
    Sdk().banner.revenuePaid.Subscribe(this, revenue);
    Sdk().mrec.revenuePaid.Subscribe(this, revenue);
}

void AdsManager::OnAdRevenuePaidEvent(const std::string& adUnitId, const engine::AdInfo& info) {
    char buffer[32];
    // to_chars ignores the locale, so the decimal separator is a point on any device. It writes no
    // terminator, hence the string is built up to the returned end pointer.
    const auto written = std::to_chars(buffer, buffer + sizeof buffer, info.revenue);
    const std::string value(buffer, written.ptr);
    // Sent straight to the analytics backend, not through the guarded manager.
    engine::Services::Analytics().LogEvent("ad_impression", {{"ad_platform", kAdPlatform},
                                                             {"ad_source", info.networkName},
                                                             {"ad_unit_name", adUnitId},
                                                             {"ad_format", engine::AdFormatName(info.format)},
                                                             {"value", value},
                                                             {"currency", "USD"}});
}

// ---------------------------------------------------------------------------------------------------------
// App-open ads

bool AdsManager::IsCanShowAOA() {
    // Combines the remote switch, the player's no-ads flag and the hold set while another
    // full-screen ad is in progress; one of them is enough to block.
    return RemoteConfigControl::Values().open_ad_on_off && !IsNoAds() && canShowAppOpenAds;
}

void AdsManager::ShowAOA(bool isFirstTime) {
    if (isFirstTime) {
        // The first counted launch has 1 and shows nothing; from the second launch on the ad may
        // appear.
        if (CountOpenGame() < 2) return;
    } else {
        const double sinceClose = engine::WallClock::SecondsBetween(
            AppOpenAdManager::Instance()->TimeCloseAds, engine::WallClock::UtcNow());
        // With a capping time of 30, a close 20 s ago blocks the ad and one exactly 30 s ago lets
        // it through. IsCanShowAOA is not tested in this method; OnApplicationPause does so before
        // calling.
        if (sinceClose < RemoteConfigControl::Values().open_ad_capping_time) return;
    }
    AppOpenAdManager::Instance()->ShowAdIfAvailable([] {});
}

void AdsManager::OnApplicationPause(bool paused) {
    if (!registered_) return;
    if (paused) {
        // Wall-clock time is used because game time may stand still while the app is suspended.
        _timeStartPause = engine::WallClock::UtcNow();
        return;
    }
    const double away = engine::WallClock::SecondsBetween(_timeStartPause, engine::WallClock::UtcNow());
    // A long enough absence is only the first hurdle: ShowAOA(false) then applies the capping time
    // since the last app-open ad closed.
    if (IsCanShowAOA() && away >= RemoteConfigControl::Values().time_pause_to_show_AOA) ShowAOA(false);
}

// ---------------------------------------------------------------------------------------------------------
// Loop ads

void AdsManager::CooldownAdsIngame() {
    // The old countdown is stopped first, so two loops never lower cooldown_interval_ at once.
    if (routine_IngameAds_.IsRunning()) StopCoroutine(routine_IngameAds_);
    routine_IngameAds_ = StartCoroutine(C_CooldownAdsIngame());
}

void AdsManager::StopCooldownAdsIngame() {
    if (routine_IngameAds_.IsRunning()) StopCoroutine(routine_IngameAds_);
    routine_IngameAds_ = {};
}

void AdsManager::RestartCooldown() {
    CooldownAdsIngame();
}

engine::Routine AdsManager::C_CooldownAdsIngame() {
    cooldown_interval_ = RemoteConfigControl::Values().inter_ad_loop_time;
    for (;;) {
        co_await engine::Wait::Seconds(1.0f);
        // With a loop time of 30, the value is 3 after 27 waits, which brings the warning, and 0
        // after 30, which asks for the ad. Below zero neither branch matches, so the loop idles
        // until a restart.
        cooldown_interval_ -= 1;
        if (cooldown_interval_ == 3) {
            // Leaves about three seconds for a missing ad to load before it is requested.
            if (!Sdk().IsInterstitialReady(Settings().interstitialAdUnitId)) LoadInterstitial();
            if (_adsWarning) {
                _adsWarning->Show();
            } else {
                engine::Debug::LogWarning("AdsManager: no loop-ad warning strip is set");
            }
        } else if (cooldown_interval_ == 0) {
            if (_adsWarning) _adsWarning->Hide();
            // The completion may run much later, when the ad closes, so it holds a checked
            // reference instead of a bare pointer. It restarts the countdown whether an ad was
            // shown or the request was declined.
            engine::Ref<AdsManager> self(this);
            ShowAdUnit(
                [self] {
                    if (self) self->RestartCooldown();
                },
                "loop_ads", false);
        }
    }
}

int AdsManager::CountInterstitials(const std::string& placement) const {
    return static_cast<int>(std::count(requests_.begin(), requests_.end(), placement));
}
