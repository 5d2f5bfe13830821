#include "services/AdsManager.h"

#include "engine/platform/Preferences.h"

AdsManager* AdsManager::instance() {
    static AdsManager ads;
    return &ads;
}

void AdsManager::ShowAdUnit(std::function<void()> completion, const std::string& placement, bool) {
    requests_.push_back({"inter", placement});
    if (completion) completion();
}

void AdsManager::ShowRewardVideo(std::function<void()> onReward, const std::string& placement) {
    requests_.push_back({"reward", placement});
    if (onReward) onReward();
}

void AdsManager::ShowBanner() { requests_.push_back({"banner_show", ""}); }
void AdsManager::HideBanner() { requests_.push_back({"banner_hide", ""}); }
void AdsManager::CooldownAdsIngame() { requests_.push_back({"cooldown", ""}); }
void AdsManager::StopCooldownAdsIngame() { requests_.push_back({"stop_cooldown", ""}); }

int AdsManager::IsDrinkDone() const { return engine::Preferences::GetInt("IS_DRINK_DONE", 0); }

void AdsManager::setIsDrinkDone(int value) {
    engine::Preferences::SetInt("IS_DRINK_DONE", value);
    engine::Preferences::Save();
}

int AdsManager::CountInterstitials(const std::string& placement) const {
    int n = 0;
    for (const Request& r : requests_)
        n += r.kind == "inter" && r.placement == placement;
    return n;
}
