/*
 * Moves the strip with position tweens, while one coroutine writes the countdown text and hides
 * the strip at the end.
 */
#include "services/AdsWarning.h"

#include <string>

#include "engine/core/SceneObject.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UITweens.h"

void AdsWarning::Awake() {
    _rect = gameObject()->GetComponent<engine::RectTransform>();
}

void AdsWarning::Show() {
    if (_rect) engine::UITweens::AnchorPos3D(_rect, _posShow, _time);
    // Ends a countdown still running from an earlier Show, so two never write the text in turn.
    StopAllCoroutines();
    StartCoroutine(IE_CountDown());
}

void AdsWarning::Hide() {
    if (_rect) engine::UITweens::AnchorPos3D(_rect, _posHide, _time);
}

engine::Routine AdsWarning::IE_CountDown() {
    int i = 3;
    for (;;) {
        if (_tmpContent) _tmpContent->setText("Ads start after : " + std::to_string(i) + "s");
        co_await engine::Wait::Seconds(1.0f);
        --i;
        // i runs 3, 2, 1, 0 with one second each, so Hide comes four seconds after Show.
        if (i < 0) {
            Hide();
            co_return;
        }
    }
}
