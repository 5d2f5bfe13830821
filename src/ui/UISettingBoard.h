#pragma once
// A drop-down that unrolls downwards: a click tweens its mask's bottom inset from the panel's height to
// 0 (opening) or from 0 to the height (closing) in 0.1 s, the other three insets staying as they were at
// the click.
#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"

namespace engine {
class RectMask;
}

class UISettingBoard : public engine::Behaviour {
    ENGINE_COMPONENT(UISettingBoard)
public:
    engine::Ref<engine::RectMask> _rectMask2D; // this object's mask, taken when it wakes
    float _height = 0.0f;                      // this object's height, taken when it wakes

    bool isShow() const { return _isShow; }

    void Awake() override;
    void Setting_OnClick();

private:
    bool _isShow = false;
};
