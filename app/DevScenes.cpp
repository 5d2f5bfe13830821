/*
 * Gathers the development scenes into one list and registers them; the demos come as a group,
 * other scenes need a line in both functions.
 */
#include "DevScenes.h"

#include "DemoScenes.h"
#include "LiquidDevScene.h"
#include "ServicesDevScene.h"

namespace app {

std::vector<std::string> DevSceneNames() {
    std::vector<std::string> names{kLiquidDevSceneName, kServicesDevSceneName};
    for (const std::string& n : DemoSceneNames())
        names.push_back(n);
    return names;
}

void RegisterDevScenes() {
    RegisterLiquidDevScene();
    RegisterServicesDevScene();
    RegisterDemoScenes();
}

} // namespace app
