#pragma once
#include "startup/GameSceneSO.h"

// Describes a gameplay scene.
class GameplaySO : public GameSceneSO {
    ENGINE_ASSET(GameplaySO)
};
