#pragma once
#include "startup/GameSceneSO.h"

// Describes the scene of the managers that stay loaded for the whole run.
class PersistentManagersSO : public GameSceneSO {
    ENGINE_ASSET(PersistentManagersSO)
};
