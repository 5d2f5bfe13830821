#pragma once
// Makes particle effects: a new object named "ParticleSystem" carrying one.
#include "engine/particles/ParticleSystem.h"
#include "foundation/FactorySO.h"

class ParticleFactorySO : public Korvu::Factory::FactorySO<engine::ParticleSystem> {
    ENGINE_ASSET(ParticleFactorySO)
public:
    engine::ParticleSystem* Create() override;
};
