/*
 * Reads a scene descriptor from JSON and registers the descriptor types with the asset system.
 * Read lets the base class take its fields first, then adds the scene kind, the scene reference
 * and the music cue.
 */
#include "startup/GameSceneSO.h"

#include <string>

#include <nlohmann/json.hpp>

#include "audio/AudioCueSO.h"
#include "startup/GameplaySO.h"
#include "startup/LocationSO.h"
#include "startup/MenuSO.h"
#include "startup/PersistentManagersSO.h"

void GameSceneSO::Read(engine::AssetReader& reader) {
    DescriptionBaseSO::Read(reader);
    reader.ReadEnum<GameSceneType>("sceneType", sceneType,
                                   {{"Game", GameSceneType::Game},
                                    {"Menu", GameSceneType::Menu},
                                    {"Initialisation", GameSceneType::Initialisation},
                                    {"PersistentManagers", GameSceneType::PersistentManagers},
                                    {"GameCommon", GameSceneType::GameCommon},
                                    {"Art", GameSceneType::Art}});
    // The scene by name, or {"sceneName": name}.
    nlohmann::json ref;
    if (reader.Read("sceneReference", ref)) {
        // Unwraps {"sceneName": "Gameplay"} to "Gameplay", so both forms end as a string. A
        // number, or an object without sceneName, reaches the error below and leaves the reference
        // unchanged.
        if (ref.is_object() && ref.contains("sceneName")) ref = ref["sceneName"];
        if (ref.is_string())
            sceneReference.setSceneName(ref.get<std::string>());
        else
            reader.Error("sceneReference", "expected the name of a scene");
    }
    reader.ReadRef("musicTrack", musicTrack);
}

void RegisterSceneDescriptorTypes() {
    using engine::Assets;
    // Each string is the "type" value used in the JSON, so renaming one breaks the assets that
    // carry it.
    Assets::RegisterType<GameSceneSO>("GameSceneSO");
    Assets::RegisterType<GameplaySO>("GameplaySO");
    Assets::RegisterType<MenuSO>("MenuSO");
    Assets::RegisterType<PersistentManagersSO>("PersistentManagersSO");
    Assets::RegisterType<LocationSO>("LocationSO");
}
