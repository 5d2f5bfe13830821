#include "startup/SceneReference.h"

int SceneReference::buildIndex() const {
    return sceneName_.empty() ? -1 : engine::SceneManager::BuildIndexOf(sceneName_);
}

bool SceneReference::enabledInBuild() const {
    int index = buildIndex();
    return index >= 0 && engine::SceneManager::buildList()[static_cast<std::size_t>(index)].enabled;
}

engine::AsyncOperationPtr SceneReference::LoadSceneAsync(engine::LoadSceneMode mode) const {
    // The scene manager refuses, with its own error line, every case named above.
    return engine::SceneManager::LoadSceneAsync(sceneName_, mode);
}
