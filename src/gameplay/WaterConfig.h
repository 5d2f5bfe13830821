#pragma once
// A scene-wide home for liquid settings; it holds none yet.
#include "foundation/Singleton.h"

class WaterConfig : public Singleton<WaterConfig> {
    ENGINE_COMPONENT(WaterConfig)
};
