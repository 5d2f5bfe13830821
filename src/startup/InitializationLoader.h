#pragma once
// The first scene's only job: set the frame rate, load the persistent managers, ask their scene loader
// for the gameplay scene with the loading screen, and unload the first scene.
#include "engine/core/Behaviour.h"
#include "engine/core/SceneManager.h"

class GameSceneSO;
class LoadEventChannelSO;

class InitializationLoader : public engine::Behaviour {
    ENGINE_COMPONENT(InitializationLoader)
public:
    // Scene data.
    GameSceneSO* _managersScene = nullptr;
    GameSceneSO* _gamePlayScene = nullptr;
    LoadEventChannelSO* _loadEventChannelSO = nullptr;

    void Start() override;
    // When the persistent managers have loaded.
    void LoadNewScene(engine::AsyncOperation& operation);
};
