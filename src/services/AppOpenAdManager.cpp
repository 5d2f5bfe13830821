/*
 * Holds one app-open ad and runs the caller's action once around its showing. LoadAd stores the ad
 * that arrives; ShowAdIfAvailable subscribes to its events, parks the action in actionFullAds_ and
 * shows the ad, and the first event that calls RunPendingAction uses the action up. A dismissal or
 * a failed showing drops the ad and loads the next. Backend answers are queued to the main loop,
 * where the instance and its serial are checked before any state changes.
 */
#include "services/AppOpenAdManager.h"

#include "engine/core/Debug.h"
#include "engine/services/ServiceQueue.h"
#include "engine/services/Services.h"
#include "services/RemoteConfigControl.h"

namespace {
std::unique_ptr<AppOpenAdManager> single;
// Answers are handed to the main loop; each one checks it still speaks to the same instance.
int instanceSerial = 0;
} // namespace

AppOpenAdManager* AppOpenAdManager::Instance() {
    if (!single) {
        single = std::make_unique<AppOpenAdManager>();
        // A new number makes answers requested under an earlier instance fail their serial check.
        ++instanceSerial;
    }
    return single.get();
}

void AppOpenAdManager::ResetForTests() {
    // The serial stays the same until Instance() makes a new object; in between, the null check on
    // single stops late answers.
    single.reset();
    // Static, so it outlives the instance and has to be cleared separately.
    actionFullAds_ = nullptr;
}

void AppOpenAdManager::RunPendingAction() {
    // Taken out before the call, so later events find nothing to run, and an action that shows
    // another ad can park its own without having it wiped afterwards.
    std::function<void()> action = std::move(actionFullAds_);
    actionFullAds_ = nullptr;
    if (action) action();
}

void AppOpenAdManager::LoadAd() {
    const int serial = instanceSerial;
    engine::Services::AppOpen().Load(
        RemoteConfigControl::Values().OPEN_AD_UNIT_ID,
        [serial](std::shared_ptr<engine::AppOpenAd> ad, const std::string* error) {
            // Copied here because the queued step may run after this callback has returned, when
            // the pointer may no longer be valid.
            std::string message = error ? *error : std::string();
            engine::ServiceQueue::RunOnMainThread([serial, ad, message, failed = error != nullptr] {
                if (!single || serial != instanceSerial) return;
                if (failed || !ad) {
                    engine::Debug::Log("Failed to load the ad. (reason: " + message + ")");
                    return;
                }
                single->ad_ = ad;
            });
        });
}

void AppOpenAdManager::ShowAdIfAvailable(std::function<void()> actionDone) {
    if (!ad_ || isShowingAd_) {
        if (actionDone) actionDone();
        return;
    }
    std::shared_ptr<engine::AppOpenAd> ad = ad_;
    const void* owner = this;
    const int serial = instanceSerial;
    // Each handler checks it still speaks about the ad in hand.
    auto onMain = [serial,
                   weak = std::weak_ptr<engine::AppOpenAd>(ad)](std::function<void(AppOpenAdManager&)> f) {
        engine::ServiceQueue::RunOnMainThread([serial, weak, f = std::move(f)] {
            if (!single || serial != instanceSerial) return;
            f(*single);
        });
    };
    // The handlers hold the ad weakly: they are stored in the ad's own events, so a shared pointer
    // in them would keep the ad alive in a cycle.
    ad->dismissed.Subscribe(owner, [onMain, ad = std::weak_ptr<engine::AppOpenAd>(ad)] {
        onMain([ad](AppOpenAdManager& m) {
            engine::Debug::Log("Closed app open ad");
            // Lets go only of the ad that closed; a different one already in ad_ stays.
            if (m.ad_ == ad.lock()) m.ad_.reset();
            m.isShowingAd_ = false;
            m.LoadAd();
            m.RunPendingAction();
            m.TimeCloseAds = engine::WallClock::UtcNow();
        });
    });
    ad->failedToPresent.Subscribe(
        owner, [onMain, ad = std::weak_ptr<engine::AppOpenAd>(ad)](std::string reason) {
            onMain([ad, reason](AppOpenAdManager& m) {
                engine::Debug::Log("Failed to present the ad (reason: " + reason + ")");
                if (m.ad_ == ad.lock()) m.ad_.reset();
                m.LoadAd();
                m.RunPendingAction();
            });
        });
    ad->presented.Subscribe(owner, [onMain] {
        onMain([](AppOpenAdManager& m) {
            engine::Debug::Log("Displayed app open ad");
            m.isShowingAd_ = true;
            // The action does not wait for the ad to close; once it has run here, the same call on
            // paid or dismissed does nothing.
            m.RunPendingAction();
        });
    });
    ad->impressionRecorded.Subscribe(
        owner, [onMain] { onMain([](AppOpenAdManager&) { engine::Debug::Log("Recorded ad impression"); }); });
    ad->paid.Subscribe(owner, [onMain](std::string currency, long long value) {
        onMain([currency, value](AppOpenAdManager& m) {
            m.RunPendingAction();
            engine::Debug::Log("Received paid event. (currency: " + currency +
                               ", value: " + std::to_string(value));
        });
    });
    // Parked before Show, so an event raised during Show already finds it.
    actionFullAds_ = std::move(actionDone);
    ad->Show();
}
