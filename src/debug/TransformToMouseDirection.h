#pragma once
// A hose that points at the pointer: it pours while the primary button is held, faster the further
// the pointer is.
#include "engine/core/Behaviour.h"
#include "liquid/Brimflow_Spawner.h"

class TransformToMouseDirection : public engine::Behaviour {
    ENGINE_COMPONENT(TransformToMouseDirection)
public:
    engine::Ref<Brimflow::Brimflow_Spawner> w2;
    engine::Vector3 dir;

    void Start() override;
    void Update() override;
};
