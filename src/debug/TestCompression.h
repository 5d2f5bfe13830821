#pragma once
// A placeholder for trying texture compression settings: it does nothing.
#include "engine/core/Behaviour.h"

class TestCompression : public engine::Behaviour {
    ENGINE_COMPONENT(TestCompression)
public:
    void Start() override {}
    void Update() override {}
};
