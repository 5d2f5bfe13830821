/*
 * Turns each bool raised on the channel into showing or hiding the loading screen, and starts a
 * timed fill of the bar on a show. The handler is subscribed in OnEnable and removed in OnDisable.
 */
#include "startup/LoadingScreenManager.h"

#include "engine/core/SceneObject.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Image.h"
#include "engine/ui/UITweens.h"
#include "foundation/BoolEventChannelSO.h"

void LoadingScreenManager::OnEnable() {
    if (_ToggleLoadingScreen)
        _ToggleLoadingScreen->OnEventRaised.Add<&LoadingScreenManager::ToggleLoadingScreen>(this);
}

void LoadingScreenManager::OnDisable() {
    if (_ToggleLoadingScreen)
        _ToggleLoadingScreen->OnEventRaised.Remove<&LoadingScreenManager::ToggleLoadingScreen>(this);
}

void LoadingScreenManager::ToggleLoadingScreen(bool state) {
    // The root is switched before the bar is looked up, so a screen without a bar still shows.
    if (engine::SceneObject* root = loadingInterface.get()) root->SetActive(state);
    if (!state) return;
    engine::Image* bar = _progressLoading.get();
    if (!bar) return;
    // A second show while the bar still fills starts it over, rather than racing the earlier fill.
    engine::Tweens::Kill(bar);
    bar->setFillAmount(0.0f);
    engine::UITweens::FillAmount(bar, 1.0f, _timeLoading);
}
