#pragma once
// Swings the object about z between about 110 and 137 degrees, `amount` degrees a frame.
#include "engine/core/Behaviour.h"
#include "engine/core/Routine.h"

class Rotation : public engine::Behaviour {
    ENGINE_COMPONENT(Rotation)
public:
    float amount = 1.0f;

    void Start() override;
    engine::Routine Swing();
};
