/*
 * Polls the network and lets isShow_ turn the answers into single transitions, so OnShow() and
 * OnHide(), with its ad reloads, run once per change rather than once per frame.
 */
#include "services/PanelNoInternet.h"

#include "engine/core/SceneObject.h"
#include "engine/services/Services.h"
#include "engine/ui/Button.h"
#include "services/AdsManager.h"
#include "services/RemoteConfigControl.h"

void PanelNoInternet::Awake() {
    if (engine::Button* ok = btnOk.get()) {
        // The listener holds a reference it must resolve on each click, since the button may
        // outlive the panel.
        engine::Ref<PanelNoInternet> self(this);
        ok->onClick.AddListener([self] {
            if (PanelNoInternet* p = self.get()) p->OnBtnOkClicked();
        });
    }
}

void PanelNoInternet::Update() {
    const bool reachable = engine::Services::Network().IsReachable();
    if (isShow_) {
        // The remote switch is not asked here, so turning it off does not hide a layer already
        // shown.
        if (reachable) OnHide();
    } else if (!reachable && RemoteConfigControl::Values().offline_play_on_off) {
        OnShow();
    }
}

void PanelNoInternet::OnShow() {
    if (engine::SceneObject* content = _content.get()) content->SetActive(true);
    isShow_ = true;
}

void PanelNoInternet::OnHide() {
    isShow_ = false;
    if (engine::SceneObject* content = _content.get()) content->SetActive(false);
    if (AdsManager* ads = AdsManager::instance()) {
        ads->ReinitAdSdk();
        ads->LoadRewardedAd();
        ads->LoadInterstitial();
        ads->InitializeBannerAds();
    }
}

void PanelNoInternet::OnBtnOkClicked() {
    engine::Services::Message().OpenNetworkSettings();
}
