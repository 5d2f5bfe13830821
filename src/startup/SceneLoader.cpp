/*
 * Swaps the current scene for a requested one. A request from either channel stores the wanted
 * scene and the loading-screen flag in members, which the later steps read instead of parameters.
 * A game request first makes sure the common scene is loaded, while a menu request unloads it.
 * Both then unload the previous scene and start a coroutine that fades, waits and loads; when that
 * load completes, the screen is uncovered, the scene made active and the ready event raised.
 */
#include "startup/SceneLoader.h"

#include "engine/core/Debug.h"
#include "engine/core/Scene.h"
#include "foundation/BoolEventChannelSO.h"
#include "foundation/FadeChannelSO.h"
#include "foundation/LoadEventChannelSO.h"
#include "foundation/Static.h"
#include "foundation/VoidEventChannelSO.h"
#include "startup/GameSceneSO.h"
#include "startup/IAppOpenAdGate.h"

using engine::AsyncOperation;
using engine::AsyncOperationPtr;
using engine::LoadSceneMode;
using engine::SceneManager;

// Only the members named here are copied. Scenes already loaded, operations under way, the
// first-load flag and the cancellation source stay with the original.
SceneLoader::SceneLoader(const SceneLoader& other)
    : engine::Behaviour(other), _gamecommonScene(other._gamecommonScene), _loadGamePlay(other._loadGamePlay),
      _loadMenu(other._loadMenu), _coldStartupLocation(other._coldStartupLocation),
      _fadeChannelSO(other._fadeChannelSO), _toggleLoadingScreen(other._toggleLoadingScreen),
      _onSceneReady(other._onSceneReady) {}

void SceneLoader::OnEnable() {
    if (_loadGamePlay) _loadGamePlay->OnLoadingRequested.Add<&SceneLoader::LoadGame>(this);
    if (_loadMenu) _loadMenu->OnLoadingRequested.Add<&SceneLoader::LoadMenu>(this);
}

void SceneLoader::OnDisable() {
    if (_loadGamePlay) _loadGamePlay->OnLoadingRequested.Remove<&SceneLoader::LoadGame>(this);
    if (_loadMenu) _loadMenu->OnLoadingRequested.Remove<&SceneLoader::LoadMenu>(this);
}

void SceneLoader::OnDestroy() {
    // Async_OnNewSceneLoaded uses this object's members after its waits; cancelling the token
    // given to those waits tells them that the loader is going away.
    lifetime_.Cancel();
}

bool SceneLoader::GameCommonLoaded() const {
    // LoadMenu unloads the scene without resetting this member, so the member being set proves
    // nothing by itself and isLoaded has to be asked too.
    return _gameplayManagerScene && _gameplayManagerScene->isLoaded();
}

void SceneLoader::LoadGame(GameSceneSO* locationToLoad, bool showLoadingScreen) {
    _sceneToLoad = locationToLoad;
    _showLoadingScreen = showLoadingScreen;
    // With the common scene in place the swap starts at once; otherwise OnGameplayMangersLoaded
    // starts it when that scene has loaded.
    if (GameCommonLoaded()) {
        UnloadPreviousScene();
        return;
    }
    if (!_gamecommonScene) {
        engine::Debug::LogError("SceneLoader: no game-common scene is set");
        return;
    }
    _gameplayManagerLoadingOpHandle =
        _gamecommonScene->sceneReference.LoadSceneAsync(LoadSceneMode::Additive);
    if (!_gameplayManagerLoadingOpHandle) return; // refused; the scene manager has said why
    engine::Ref<SceneLoader> self(this);
    _gameplayManagerLoadingOpHandle->OnCompleted([self](AsyncOperation& op) {
        if (self) self->OnGameplayMangersLoaded(op);
    });
}

void SceneLoader::LoadMenu(GameSceneSO* menuToLoad, bool showLoadingScreen) {
    _sceneToLoad = menuToLoad;
    _showLoadingScreen = showLoadingScreen;
    // Once the common scene is gone, the next LoadGame takes its longer path and loads it again.
    if (GameCommonLoaded()) SceneManager::UnloadSceneAsync(_gameplayManagerScene);
    UnloadPreviousScene();
}

void SceneLoader::OnGameplayMangersLoaded(AsyncOperation& /*operation*/) {
    // Recorded only after the load has completed, so that GameCommonLoaded lets later game
    // requests skip it.
    _gameplayManagerScene = SceneManager::GetSceneByName(_gamecommonScene->sceneReference.sceneName());
    UnloadPreviousScene();
}

void SceneLoader::UnloadPreviousScene() {
    // Nothing is current on the first request, which goes straight to loading. The lookup by name
    // passes over a scene that is no longer there.
    if (_currentlyLoadedScene) {
        const std::string& name = _currentlyLoadedScene->sceneReference.sceneName();
        if (SceneManager::GetSceneByName(name)) SceneManager::UnloadSceneAsync(name);
    }
    StartCoroutine(IE_LoadNewScene());
}

engine::Routine SceneLoader::IE_LoadNewScene() {
    if (_fadeChannelSO) _fadeChannelSO->FadeIn(FadeDuration);
    if (_showLoadingScreen && _toggleLoadingScreen) _toggleLoadingScreen->RaiseEvent(true);
    co_await engine::Wait::Seconds(WaitBeforeLoad);
    if (!_sceneToLoad) {
        engine::Debug::LogError("SceneLoader: a scene was requested without a scene descriptor");
        co_return;
    }
    // Additive, so the common scene stays loaded beside the new one; the previous scene's unload
    // was requested separately.
    _loadingOperationHandle = _sceneToLoad->sceneReference.LoadSceneAsync(LoadSceneMode::Additive);
    if (!_loadingOperationHandle) co_return; // refused; the scene manager has said why
    engine::Ref<SceneLoader> self(this);
    _loadingOperationHandle->OnCompleted([self](AsyncOperation& op) {
        if (self) self->OnNewSceneLoaded(op);
    });
}

void SceneLoader::OnNewSceneLoaded(AsyncOperation& /*operation*/) {
    // Nothing awaits this task, so the token is its only tie to the loader's lifetime.
    Async_OnNewSceneLoaded(lifetime_.Token()).Forget();
}

engine::Task SceneLoader::Async_OnNewSceneLoaded(engine::CancellationToken token) {
    if (_sceneToLoad)
        _currentLoadingScene = SceneManager::GetSceneByName(_sceneToLoad->sceneReference.sceneName());
    // From here on the new scene is the one UnloadPreviousScene removes at the next request.
    _currentlyLoadedScene = _sceneToLoad;

    // The launch's one app-open ad check, on its first completed load.
    if (!_isFirstLoad && !Static::IsColdStartup) {
        // Set before the delay, so another load completing meanwhile does not repeat the check. It
        // stays set when no ad can be shown, so later loads do not ask again.
        _isFirstLoad = true;
        IAppOpenAdGate& ads = IAppOpenAdGate::Current();
        if (ads.IsCanShowAOA()) {
            co_await engine::Async::Delay(AppOpenAdDelayMs, token);
            // The gate is fetched again, so the call goes to whichever one is current after the
            // delay.
            IAppOpenAdGate::Current().ShowAOA(true);
        }
    }

    co_await engine::Async::EndOfFrame(token);
    if (_fadeChannelSO) _fadeChannelSO->FadeOut(FadeDuration);
    if (_showLoadingScreen && _toggleLoadingScreen) _toggleLoadingScreen->RaiseEvent(false);
    SetActiveScene();
}

void SceneLoader::LoadNewScene() {
    StartCoroutine(IE_LoadNewScene());
}

void SceneLoader::SetActiveScene() {
    // The ready event below is raised even when there is no loaded scene to make active.
    if (_currentLoadingScene && _currentLoadingScene->isLoaded())
        SceneManager::SetActiveScene(_currentLoadingScene);
    StartGameplay();
}

void SceneLoader::StartGameplay() {
    if (_onSceneReady) _onSceneReady->RaiseEvent();
}
