/*
 * Targets are computed from _initPos, not the current position, so repeated updates never drift:
 * 30 with a shift of 40 gives -10.
 */
#include "ui/ToogleSoundHapticSide.h"

#include "engine/ui/RectTransform.h"
#include "engine/ui/UITweens.h"

void ToogleSoundHapticSide::UpdateUI() {
    engine::RectTransform* knob = _scrollRect.get();
    if (!knob) return;
    engine::UITweens::AnchorPosX(knob, _isOn ? _initPos.x : _initPos.x - _deltaScroll, _timeScroll);
}
