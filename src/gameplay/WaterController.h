#pragma once
// PLACEHOLDER until the colour buttons land: the operations the glass calls.
#include "foundation/Singleton.h"

class WaterController : public Singleton<WaterController> {
    ENGINE_COMPONENT(WaterController)
public:
    void ClearWater();
    bool IsClearAll() const;
};
