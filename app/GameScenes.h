#pragma once
// The game's own scenes: their build list (the first entry starts the game) and their builders, plus the
// data asset types, templates and assets they use.
//
// Start-up: RegisterGameScenes() registers the asset types, loads the assets folder, registers the
// "Services" template and the scene builders, and then makes the services object (Bootstrapper), so it
// exists before the first scene loads. The first scene ("Initialisation") then loads the persistent
// managers, which load the game-common scene once and the gameplay scene behind the fade and the
// loading screen.
#include <string>
#include <vector>

#include "engine/core/SceneManager.h"

class CocktailConfig;
class StrawsConfig;

namespace app {

// Scene names of the build list, in build order.
inline constexpr const char* InitialisationSceneName = "Initialisation";
inline constexpr const char* PersistentManagersSceneName = "PersistentManagers";
inline constexpr const char* GameCommonSceneName = "GameCommon";
inline constexpr const char* GameplaySceneName = "Gameplay";

std::vector<engine::BuildScene> GameBuildList();
// Everything above, in that order, ending with the services object made. Call once the engine runs and
// the build list is set, before the first scene loads.
void RegisterGameScenes();

// The parts of RegisterGameScenes, for tests that want only some of them.
void RegisterGameAssetTypes();
void LoadGameAssets();
void RegisterGameTemplates();
void RegisterGameSceneBuilders();

// Two of the item tables, from the item assets in the order they are authored. Entries that could not be
// read (named in the log when they were) are left out: a recipe that cannot be played, a straw whose
// Type names nothing; the rest keep their places.
void FillRecipeTable(CocktailConfig& config);
void FillStrawsTable(StrawsConfig& config);

} // namespace app
