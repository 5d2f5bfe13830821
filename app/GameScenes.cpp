#include "GameScenes.h"

#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"

namespace app {

std::vector<engine::BuildScene> GameBuildList() { return {{"Start"}}; }

void RegisterGameScenes() {
    engine::SceneManager::RegisterBuilder("Start", [](engine::Scene& scene) { scene.CreateObject("Start"); });
}

} // namespace app
