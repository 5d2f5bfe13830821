#pragma once
// Batches the static renderers below its object a set time (unscaled) after it starts.
#include "engine/core/Behaviour.h"

class StaticBatchingInStart : public engine::Behaviour {
    ENGINE_COMPONENT(StaticBatchingInStart)
public:
    float _delayStart = 0.0f;

    void Start() override;
};
