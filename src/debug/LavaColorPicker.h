#pragma once
// Lava that flickers: every 0.1 s of game time the emitter pours a random colour of the list.
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Routine.h"
#include "liquid/Brimflow_Spawner.h"

class LavaColorPicker : public engine::Behaviour {
    ENGINE_COMPONENT(LavaColorPicker)
public:
    std::vector<engine::Color> Colors;
    engine::Ref<Brimflow::Brimflow_Spawner> Spawner;

    void Start() override;
    engine::Color getColor() const;
    engine::Routine Pick();
};
