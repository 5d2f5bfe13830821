#pragma once
// The game's own scenes: their build list (the first entry starts the game) and their builders, plus the
// data asset types, templates and assets they use.
#include <vector>

#include "engine/core/SceneManager.h"

namespace app {

std::vector<engine::BuildScene> GameBuildList();
void RegisterGameScenes();

} // namespace app
