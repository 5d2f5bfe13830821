#pragma once
// Wires the game's content into the engine: the scene build list, scene builders, data asset types,
// templates and the assets folder.
#include <string>
#include <vector>

namespace app {

// Registers everything the game needs; call once the engine runs.
void RegisterGameContent();
// The name of the first scene of the game.
std::string FirstScene();

// Development scenes, started with --scene NAME (DevScenes.h).
std::vector<std::string> DevSceneNames();
bool IsDevScene(const std::string& name);

} // namespace app
