#include "startup/InitializationLoader.h"

#include "engine/core/Application.h"
#include "engine/core/Debug.h"
#include "foundation/LoadEventChannelSO.h"
#include "startup/GameSceneSO.h"

void InitializationLoader::Start() {
    engine::Application::setTargetFrameRate(60);
    if (!_managersScene) {
        engine::Debug::LogError("InitializationLoader: no persistent-managers scene is set");
        return;
    }
    engine::AsyncOperationPtr op =
        _managersScene->sceneReference.LoadSceneAsync(engine::LoadSceneMode::Additive);
    if (!op) return; // refused; the scene manager has said why
    engine::Ref<InitializationLoader> self(this);
    op->OnCompleted([self](engine::AsyncOperation& done) {
        if (self) self->LoadNewScene(done);
    });
}

void InitializationLoader::LoadNewScene(engine::AsyncOperation& /*operation*/) {
    if (_loadEventChannelSO)
        _loadEventChannelSO->RaiseEvent(_gamePlayScene, true);
    else
        engine::Debug::LogWarning(LoadEventChannelSO::NobodyListeningWarning);
    // The first scene is done; everything from here on lives in the scenes it loaded.
    engine::SceneManager::UnloadSceneAsync(0);
}
