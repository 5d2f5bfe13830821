#pragma once
// A scene descriptor: which scene of the build, and what kind of scene it is. Scene requests travel as
// descriptors (the load channel, the scene loader, the game state's reload).
//
// JSON: {"type": "GameplaySO", "name": "Gameplay", "sceneType": "Game", "sceneReference": "Gameplay",
//        "musicTrack": "MusicCue", "description": "...", "_guid": "..."}
#include <cstdint>

#include "startup/DescriptionBaseSO.h"
#include "startup/SceneReference.h"

class AudioCueSO;

class GameSceneSO : public DescriptionBaseSO {
    ENGINE_ASSET(GameSceneSO)
public:
    enum class GameSceneType : int32_t {
        Game = 0,
        Menu = 1,
        Initialisation = 2,
        PersistentManagers = 3,
        GameCommon = 4,
        Art = 5,
    };

    GameSceneType sceneType = GameSceneType::Game;
    SceneReference sceneReference;
    // A music cue for the scene (the music player picks its own track; this one is kept as data).
    AudioCueSO* musicTrack = nullptr;

    void Read(engine::AssetReader& reader) override;
};

// Makes the descriptor types loadable from JSON. Call once per engine.
void RegisterSceneDescriptorTypes();
