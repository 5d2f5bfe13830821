#pragma once
// Switches its own object off when started.
#include "engine/core/Behaviour.h"
#include "engine/core/SceneObject.h"

class DeActiveOnStart : public engine::Behaviour {
    ENGINE_COMPONENT(DeActiveOnStart)
public:
    void Start() override { gameObject()->SetActive(false); }
};
