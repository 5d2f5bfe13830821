#include "GameContent.h"

#include <algorithm>

#include "engine/core/DataAsset.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"

namespace app {

namespace {
const char* kStartScene = "Start";
}

void RegisterGameContent() {
    using engine::SceneManager;
    std::vector<engine::BuildScene> build = {{kStartScene}};
    for (const std::string& dev : DevSceneNames())
        build.push_back({dev});
    SceneManager::SetBuildList(build);
    SceneManager::RegisterBuilder(kStartScene, [](engine::Scene& scene) { scene.CreateObject("Start"); });
}

std::string FirstScene() {
    return kStartScene;
}

std::vector<std::string> DevSceneNames() {
    return {};
}

bool IsDevScene(const std::string& name) {
    auto names = DevSceneNames();
    return std::find(names.begin(), names.end(), name) != names.end();
}

} // namespace app
