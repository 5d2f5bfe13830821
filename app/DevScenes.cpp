#include "DevScenes.h"

#include "LiquidDevScene.h"
#include "ServicesDevScene.h"

namespace app {

std::vector<std::string> DevSceneNames() {
    return {kLiquidDevSceneName, kServicesDevSceneName};
}

void RegisterDevScenes() {
    RegisterLiquidDevScene();
    RegisterServicesDevScene();
}

} // namespace app
