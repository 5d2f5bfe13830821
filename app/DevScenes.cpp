#include "DevScenes.h"

namespace app {

std::vector<std::string> DevSceneNames() { return {}; }

void RegisterDevScenes() {}

} // namespace app
