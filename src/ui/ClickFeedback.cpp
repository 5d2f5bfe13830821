/*
 * Looks up the sound, haptic and ad managers afresh on each call, so no manager pointer is kept
 * here between clicks.
 */
#include "ui/ClickFeedback.h"

#include "audio/HapticManager.h"
#include "audio/SoundManager.h"
#include "services/AdsManager.h"

void PlayClickFeedback(TypeSound sound) {
    if (SoundManager* s = SoundManager::I()) s->PlaySFX(sound);
    if (HapticManager* h = HapticManager::I()) h->PlayHaptic(engine::HapticPreset::LightImpact);
}

void RequestInterstitial(const char* placement) {
    if (AdsManager* ads = AdsManager::instance()) ads->ShowAdUnit([] {}, placement, false);
}
