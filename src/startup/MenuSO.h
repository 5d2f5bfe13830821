#pragma once
#include "startup/GameSceneSO.h"

// Describes a menu scene.
class MenuSO : public GameSceneSO {
    ENGINE_ASSET(MenuSO)
};
