#pragma once
// Tries a particle pool asset: lends ten effects at start, each playing at a random spot and coming
// back once its last particles are gone.
#include "engine/core/Behaviour.h"
#include "engine/core/Routine.h"
#include "foundation/ParticlePoolSO.h"

class PoolTester : public engine::Behaviour {
    ENGINE_COMPONENT(PoolTester)
public:
    ParticlePoolSO* _pool = nullptr;

    void Start() override;
    engine::Routine DoParticleBehaviour(engine::ParticleSystem* particle);
};
