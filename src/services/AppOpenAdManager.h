#pragma once
// App-open ads: one ad kept loaded and shown on a later launch or after a long pause. A single instance,
// made on first use, living for the rest of the process.
#include <functional>
#include <memory>

#include "engine/services/AppOpenAds.h"
#include "engine/services/WallClock.h"

class AppOpenAdManager {
public:
    static AppOpenAdManager* Instance();

    void LoadAd();
    // Shows the loaded ad, or runs `actionDone` at once when there is none or one is on screen.
    void ShowAdIfAvailable(std::function<void()> actionDone);

    bool isShowingAd() const { return isShowingAd_; }
    bool hasAd() const { return static_cast<bool>(ad_); }
    // When the last app-open ad was closed (UTC).
    engine::WallClock::TimePoint TimeCloseAds = engine::WallClock::Zero();

    // Forgets the ad and the times (a test's fresh launch).
    static void ResetForTests();

private:
    void RunPendingAction();
    std::shared_ptr<engine::AppOpenAd> ad_;
    bool isShowingAd_ = false;
    // Each load and show is counted, so answers for an older ad change nothing.
    int generation_ = 0;
    static inline std::function<void()> actionFullAds_;
};
