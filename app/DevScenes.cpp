#include "DevScenes.h"

#include "LiquidDevScene.h"

namespace app {

std::vector<std::string> DevSceneNames() { return {kLiquidDevSceneName}; }

void RegisterDevScenes() { RegisterLiquidDevScene(); }

} // namespace app
