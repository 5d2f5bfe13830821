#include "ui/ClickFeedback.h"

#include "audio/HapticManager.h"
#include "audio/SoundManager.h"

void PlayClickFeedback(TypeSound sound) {
    if (SoundManager* s = SoundManager::I()) s->PlaySFX(sound);
    if (HapticManager* h = HapticManager::I()) h->PlayHaptic(engine::HapticPreset::LightImpact);
}
