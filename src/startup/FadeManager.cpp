/*
 * Plays fades as colour tweens on one image, answering the fade channel only while enabled.
 */
#include "startup/FadeManager.h"

#include "engine/tween/Tweens.h"
#include "engine/ui/Image.h"
#include "engine/ui/UITweens.h"
#include "foundation/FadeChannelSO.h"

void FadeManager::OnEnable() {
    if (_fadeChannelSO) _fadeChannelSO->OnEventRaised.Add<&FadeManager::InitiateFade>(this);
}

void FadeManager::OnDisable() {
    if (_fadeChannelSO) _fadeChannelSO->OnEventRaised.Remove<&FadeManager::InitiateFade>(this);
}

void FadeManager::InitiateFade(bool fadeIn, float duration, engine::Color /*desiredColor*/) {
    engine::Image* image = _imageComponent.get();
    if (!image) return;
    // A tween still running would keep writing the colour set below.
    engine::Tweens::Kill(image);
    const engine::Color clear{0, 0, 0, 0};
    const engine::Color black{0, 0, 0, 1};
    // Here fadeIn means covering: true takes alpha from 0 to 1, false from 1 to 0.
    image->color = fadeIn ? clear : black;
    engine::UITweens::Color(image, fadeIn ? black : clear, duration);
}
