#pragma once
// A small spawn request: where, how many drops and their first velocity. Kept for scenes that may use it.
#include "engine/core/Math.h"

namespace Brimflow {

struct microSpawn {
    engine::Vector3 pos;
    int amount = 0;
    engine::Vector2 initVel;

    microSpawn() = default;
    microSpawn(engine::Vector3 pos_, int amount_, engine::Vector2 initVel_)
        : pos(pos_), amount(amount_), initVel(initVel_) {}
};

} // namespace Brimflow
