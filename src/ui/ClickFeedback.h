#pragma once
// The feedback of a screen button: its sound (the click unless told otherwise), then the light-impact
// haptic, which the haptic facade plays only while haptics are on. Either facade may be missing (a scene
// without the managers); its part is then skipped.
#include "audio/TypeSound.h"

void PlayClickFeedback(TypeSound sound = TypeSound::SFX_Click);

// An interstitial request after a screen's own action: the ad interval counts, nothing to do after it.
void RequestInterstitial(const char* placement);
