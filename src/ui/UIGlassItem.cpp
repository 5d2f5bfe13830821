/*
 * Binds a tile to one glass type and turns taps into glass changes. Init looks the type up in the
 * glass table and sets the pictures; a tap then goes straight to the glass controller or, while
 * the badge is active, through a rewarded ad first. The controller's change event refreshes the
 * selected mark.
 */
#include "ui/UIGlassItem.h"

#include <string>

#include "engine/core/Debug.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Image.h"
#include "gameplay/GlassBase.h"
#include "gameplay/GlassConfig.h"
#include "gameplay/GlassController.h"
#include "gameplay/GlassInfoSO.h"
#include "services/AdsManager.h"
#include "ui/ClickFeedback.h"

void UIGlassItem::Init(TypeGlass type) {
    _typeGlass = type;
    _so = nullptr;
    if (GlassConfig* table = GlassConfig::I())
        if (GlassBase* glass = table->Get(type).get()) _so = glass->InfoSO();
    if (!_so)
        engine::Debug::LogError("UIGlassItem: no glass info for Glass_" +
                                std::to_string(static_cast<int>(type)) +
                                " in the glass table; the tile shows no icon");
    // Missing info clears the icon, so a tile that is set up again does not keep the previous
    // glass's picture.
    if (_imgIcon) _imgIcon->sprite = _so ? _so->Icon : nullptr;
    // Without a mark of its own the tile keeps the one it was built with.
    if (_imgSelected && _so && _so->IconSelected) _imgSelected->sprite = _so->IconSelected;
    // The glass on the counter may have been chosen before this tile was set up, so the mark is
    // worked out now instead of at the next change event.
    RefreshSelected();
    if (_goAds) _goAds->SetActive(_so && !_so->IsUnlocked());
}

void UIGlassItem::Select_OnClick() {
    // The badge's own active flag picks the path, so it has to follow the lock state.
    if (_goAds && _goAds->activeSelf()) {
        // The ads service may answer later, or never; the tile may be gone by then.
        engine::Ref<UIGlassItem> self = this;
        AdsManager* ads = AdsManager::instance();
        if (!ads) {
            engine::Debug::LogWarning("UIGlassItem: no ads service; the glass stays locked");
            return;
        }
        ads->ShowRewardVideo(
            [self] {
                if (self) self->UnlockAndSelect();
            },
            "unlock_glass");
        return;
    }
    if (OnSelectGlass) OnSelectGlass.Invoke();
    if (GlassController* glasses = GlassController::I()) glasses->ChangeGlass(_typeGlass);
    RequestInterstitial("select_glass");
}

void UIGlassItem::UnlockAndSelect() {
    // With the badge off, later taps take the direct path. Unlike a direct pick, this one requests
    // no interstitial.
    if (_goAds) _goAds->SetActive(false);
    if (OnSelectGlass) OnSelectGlass.Invoke();
    if (GlassController* glasses = GlassController::I()) glasses->ChangeGlass(_typeGlass);
    if (_so) _so->Unlock();
}

void UIGlassItem::OnEnable() {
    GlassController::OnChangeGlass.Add<&UIGlassItem::OnChangeGlass>(this);
}

void UIGlassItem::OnDisable() {
    GlassController::OnChangeGlass.Remove<&UIGlassItem::OnChangeGlass>(this);
}

void UIGlassItem::OnChangeGlass() {
    RefreshSelected();
}

void UIGlassItem::RefreshSelected() {
    GlassController* glasses = GlassController::I();
    // Without a controller the mark is off.
    if (_imgSelected) _imgSelected->gameObject()->SetActive(glasses && glasses->CurGlass() == _typeGlass);
}
