#pragma once
// What a screen button gives the player when pressed: its sound, then a light haptic tap.
#include "audio/TypeSound.h"

void PlayButtonFeedback(TypeSound sound = TypeSound::SFX_Click);

// An interstitial request after a screen's own action: the ad interval counts, nothing to do after it.
void RequestInterstitial(const char* placement);
