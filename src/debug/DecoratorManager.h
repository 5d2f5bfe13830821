#pragma once
// Icing a cake: pours while the primary button is held and picks a new random colour on release.
#include <vector>

#include "engine/core/Behaviour.h"
#include "liquid/Brimflow_Spawner.h"

class DecoratorManager : public engine::Behaviour {
    ENGINE_COMPONENT(DecoratorManager)
public:
    engine::Ref<Brimflow::Brimflow_Spawner> Spawner;
    std::vector<engine::Color> _colors;

    void Update() override;
};
