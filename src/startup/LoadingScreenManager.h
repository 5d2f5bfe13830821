#pragma once
// Shows and hides the loading screen on request of its channel. Each show starts the progress bar from
// empty and fills it in _timeLoading seconds (the longest the first load can take: the app-open ad's
// wait). Hiding leaves the bar's fill running.
#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"

class BoolEventChannelSO;

namespace engine {
class Image;
class SceneObject;
} // namespace engine

class LoadingScreenManager : public engine::Behaviour {
    ENGINE_COMPONENT(LoadingScreenManager)
public:
    // Scene data.
    BoolEventChannelSO* _ToggleLoadingScreen = nullptr;
    engine::Ref<engine::SceneObject> loadingInterface;
    engine::Ref<engine::Image> _progressLoading;
    float _timeLoading = 6.0f;

    void ToggleLoadingScreen(bool state);

    void OnEnable() override;
    void OnDisable() override;
};
