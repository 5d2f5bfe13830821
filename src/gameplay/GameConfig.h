#pragma once
// A scene-wide home for game settings; it holds none yet.
#include "foundation/Singleton.h"

class GameConfig : public Singleton<GameConfig> {
    ENGINE_COMPONENT(GameConfig)
};
