/*
 * Rolls a panel open and shut through its mask's padding. A click picks the range from the current
 * state, starts the tween and then flips the state.
 */
#include "ui/UISettingBoard.h"

#include "engine/core/Debug.h"
#include "engine/core/SceneObject.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/RectTransform.h"
#include "ui/ClickFeedback.h"

void UISettingBoard::Awake() {
    // Measured once; a later layout change does not alter the roll distance.
    if (auto* rt = GetComponent<engine::RectTransform>()) _height = rt->rect().height;
    _rectMask2D = GetComponent<engine::RectMask>();
    if (!_rectMask2D)
        engine::Debug::LogWarning("UISettingBoard on '" + gameObject()->name() +
                                  "' has no RectMask; it never rolls");
}

void UISettingBoard::Setting_OnClick() {
    if (engine::RectMask* mask = _rectMask2D.get()) {
        const engine::Vector4 at = mask->padding;
        engine::Ref<engine::RectMask> ref = _rectMask2D;
        const float from = _isShow ? 0.0f : _height;
        const float to = _isShow ? _height : 0.0f;
        engine::Tweens::Value<float>(from, to, 0.1f, [ref, at](const float& v) {
            // With a height of 300, v runs from 300 to 0 when opening and from 0 to 300 when
            // closing.
            if (engine::RectMask* m = ref.get()) m->padding = {at.x, v, at.z, at.w};
        }).SetTarget(mask);
    }
    _isShow = !_isShow;
    PlayClickFeedback();
}
