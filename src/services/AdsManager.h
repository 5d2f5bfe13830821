#pragma once
// STAND-IN until the ads service lands: the entry points the game loop and the screens call, showing
// nothing. An interstitial or rewarded request runs its completion at once; the app-open check answers
// no. Every request is recorded so tests can see which placements were asked for.
#include <functional>
#include <string>
#include <vector>

class AdsManager {
public:
    static AdsManager* instance();

    // Interstitial: the completion runs at once (no ad here).
    void ShowAdUnit(std::function<void()> completion, const std::string& placement, bool ignore_ads_interval);
    // Rewarded: the reward is granted at once.
    void ShowRewardVideo(std::function<void()> onReward, const std::string& placement);
    void ShowBanner();
    void HideBanner();
    void CooldownAdsIngame();
    void StopCooldownAdsIngame();
    bool IsCanShowAOA() const { return false; }
    void ShowAOA() {}

    // The preference "IS_DRINK_DONE" (interstitials wait for the first finished drink); written through.
    int IsDrinkDone() const;
    void setIsDrinkDone(int value);

    // What was asked for since launch (or the last Clear), in order.
    struct Request {
        std::string kind; // "inter", "reward", "banner_show", "banner_hide", "cooldown", "stop_cooldown"
        std::string placement;
    };
    const std::vector<Request>& requests() const { return requests_; }
    void ClearRequests() { requests_.clear(); }
    int CountInterstitials(const std::string& placement) const;

private:
    std::vector<Request> requests_;
};
