#pragma once
// Development scenes, started with --scene NAME: places to look at and measure one part of the game.
#include <string>
#include <vector>

namespace app {

std::vector<std::string> DevSceneNames();
void RegisterDevScenes();

} // namespace app
