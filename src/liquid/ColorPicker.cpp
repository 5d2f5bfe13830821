/*
 * Counts frame time up to Delay, then recolours the emitter on the following update; without
 * colours or an emitter, the elapsed time is kept.
 */
#include "liquid/ColorPicker.h"

#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "liquid/Brimflow_Spawner.h"

namespace Brimflow {

void ColorPicker::Update() {
    if (delta < Delay) {
        delta += engine::Time::deltaTime();
        return;
    }
    if (Colors.empty() || !BFL) return;
    BFL->FillColor =
        Colors[static_cast<std::size_t>(engine::Random::Range(0, static_cast<int>(Colors.size())))];
    delta = 0.0f;
}

} // namespace Brimflow
