#pragma once
// Answers every scene request. The first one loads the game-common scene; each unloads the scene the
// previous request loaded, covers the screen (0.5 s fade to black), shows the loading screen when asked,
// waits 0.5 s, loads the target scene additively, and once it has loaded makes the launch's one app-open
// ad check, waits for the end of that frame, uncovers the screen, hides the loading screen, makes the new
// scene active and raises scene-ready.
//
// It keeps no queue and no busy state: a request made while another is loading runs alongside it.
#include "engine/core/Behaviour.h"
#include "engine/core/Routine.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Task.h"

class BoolEventChannelSO;
class FadeChannelSO;
class GameSceneSO;
class LoadEventChannelSO;
class VoidEventChannelSO;

namespace engine {
class Scene;
}

class SceneLoader : public engine::Behaviour {
    ENGINE_COMPONENT(SceneLoader)
public:
    SceneLoader() = default;
    // A copy has its own running state (none yet).
    SceneLoader(const SceneLoader& other);

    // Scene data: descriptors and the shared channel assets.
    GameSceneSO* _gamecommonScene = nullptr;
    LoadEventChannelSO* _loadGamePlay = nullptr;
    LoadEventChannelSO* _loadMenu = nullptr;
    LoadEventChannelSO* _coldStartupLocation = nullptr; // kept for wiring; never listened to
    FadeChannelSO* _fadeChannelSO = nullptr;
    BoolEventChannelSO* _toggleLoadingScreen = nullptr;
    VoidEventChannelSO* _onSceneReady = nullptr;

    // How long the covering fade and the wait before the load take, and the app-open ad's delay.
    static constexpr float FadeDuration = 0.5f;
    static constexpr float WaitBeforeLoad = 0.5f;
    static constexpr int AppOpenAdDelayMs = 6000;

    void LoadGame(GameSceneSO* locationToLoad, bool showLoadingScreen);
    void LoadMenu(GameSceneSO* menuToLoad, bool showLoadingScreen);
    void UnloadPreviousScene();
    void OnGameplayMangersLoaded(engine::AsyncOperation& operation);
    engine::Routine IE_LoadNewScene();
    void OnNewSceneLoaded(engine::AsyncOperation& operation);
    engine::Task Async_OnNewSceneLoaded(engine::CancellationToken token);
    // Unused entry points, kept for scenes that drive the loader step by step.
    void LoadNewScene();
    void SetActiveScene();
    void StartGameplay();

    // State, for tests and tools.
    GameSceneSO* currentlyLoadedScene() const { return _currentlyLoadedScene; }
    engine::Scene* gameplayManagerScene() const { return _gameplayManagerScene; }
    engine::Scene* currentLoadingScene() const { return _currentLoadingScene; }
    bool isFirstLoad() const { return _isFirstLoad; }

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    bool GameCommonLoaded() const;

    engine::AsyncOperationPtr _loadingOperationHandle;
    engine::AsyncOperationPtr _gameplayManagerLoadingOpHandle;
    GameSceneSO* _sceneToLoad = nullptr;
    GameSceneSO* _currentlyLoadedScene = nullptr;
    bool _showLoadingScreen = false;
    engine::Scene* _gameplayManagerScene = nullptr;
    engine::Scene* _currentLoadingScene = nullptr;
    bool _isFirstLoad = false;
    // Ends the post-load tasks when the loader goes away.
    engine::CancellationTokenSource lifetime_;
};
