#pragma once
// A pool of particle effects parked under a root of its own.
#include "engine/particles/ParticleSystem.h"
#include "foundation/ComponentPoolSO.h"
#include "foundation/ParticleFactorySO.h"

class ParticlePoolSO : public Korvu::Pool::ComponentPoolSO<engine::ParticleSystem> {
    ENGINE_ASSET(ParticlePoolSO)
public:
    Korvu::Factory::IFactory<engine::ParticleSystem>* Factory() const override { return _factory; }
    // Only a ParticleFactorySO fits; anything else leaves the pool without a factory.
    void SetFactory(Korvu::Factory::IFactory<engine::ParticleSystem>* factory) override {
        _factory = dynamic_cast<ParticleFactorySO*>(factory);
    }

    // "_factory": the name of a ParticleFactorySO asset.
    void Read(engine::AssetReader& reader) override { reader.ReadRef("_factory", _factory); }

private:
    ParticleFactorySO* _factory = nullptr;
};
