#pragma once
// A toggle shown by a knob that slides: to its on position's x while on, _deltaScroll to the left while
// off, over _timeScroll seconds. It slides on every show, the first one after start-up included.
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "ui/ToogleSoundHaptic.h"

namespace engine {
class RectTransform;
}

class ToogleSoundHapticSide : public ToogleSoundHaptic {
    ENGINE_COMPONENT(ToogleSoundHapticSide)
public:
    engine::Ref<engine::RectTransform> _scrollRect;
    float _deltaScroll = 1.0f;
    float _timeScroll = 0.5f;
    engine::Vector3 _initPos{}; // the knob's on position

    void UpdateUI() override;
};
