#pragma once
// Tries a particle pool made at run time: prewarms it under this object, lends two effects that play at
// random spots and come back, and moves the pool's root to the top level for two seconds and back.
#include "engine/core/Behaviour.h"
#include "engine/core/Routine.h"
#include "foundation/ParticleFactorySO.h"
#include "foundation/ParticlePoolSO.h"

class LocalPoolTester : public engine::Behaviour {
    ENGINE_COMPONENT(LocalPoolTester)
public:
    int _initialPoolSize = 5;
    ParticlePoolSO* _pool = nullptr;
    ParticleFactorySO* _factory = nullptr;

    void Awake() override;
    void Start() override;
    engine::Routine Run();
    engine::Routine DoParticleBehaviour(engine::ParticleSystem* particle);
};
