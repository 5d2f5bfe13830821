/*
 * Puts the game's scenes ahead of the development scenes in one build list, then registers both
 * kinds.
 */
#include "GameContent.h"

#include <algorithm>

#include "DevScenes.h"
#include "GameScenes.h"
#include "engine/core/SceneManager.h"
#include "foundation/ComponentFields.h"

namespace app {

void RegisterGameContent() {
    std::vector<engine::BuildScene> build = GameBuildList();
    for (const std::string& dev : DevSceneNames())
        build.push_back({dev});
    // Set before RegisterGameScenes, which expects the list in place and ends by making the
    // services object.
    engine::SceneManager::SetBuildList(build);
    RegisterGameScenes();
    RegisterDevScenes();
    DescribeComponentFields();
}

std::string FirstScene() {
    return GameBuildList().front().name;
}

bool IsDevScene(const std::string& name) {
    auto names = DevSceneNames();
    return std::find(names.begin(), names.end(), name) != names.end();
}

} // namespace app
