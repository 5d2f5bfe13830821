#pragma once
// Gives an emitter a new fill colour picked at random from a list, every Delay seconds.
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"

namespace Brimflow {

class Brimflow_Spawner;

class ColorPicker : public engine::Behaviour {
    ENGINE_COMPONENT(ColorPicker)
public:
    engine::Ref<Brimflow_Spawner> BFL;
    float Delay = 0.0f;
    std::vector<engine::Color> Colors;
    float delta = 0.0f;

    void Update() override;
};

} // namespace Brimflow
