#pragma once
// Names a scene of the build. Loading refuses (with an error, and no load starts) an empty name, a scene
// outside the build list, or one disabled in it.
#include <string>

#include "engine/core/SceneManager.h"

class SceneReference {
public:
    SceneReference() = default;
    explicit SceneReference(std::string sceneName) : sceneName_(std::move(sceneName)) {}

    const std::string& sceneName() const { return sceneName_; }
    void setSceneName(std::string sceneName) { sceneName_ = std::move(sceneName); }

    // The scene's place in the build list, -1 when it is not there.
    int buildIndex() const;
    // In the build list and enabled there.
    bool enabledInBuild() const;

    // Starts loading the scene; null when refused.
    engine::AsyncOperationPtr
    LoadSceneAsync(engine::LoadSceneMode mode = engine::LoadSceneMode::Additive) const;

private:
    std::string sceneName_;
};
