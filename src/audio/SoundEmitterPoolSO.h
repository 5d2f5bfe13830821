#pragma once
// The pool of sound emitters the audio manager plays on.
//
// JSON: {"type": "SoundEmitterPoolSO", "name": "SoundEmitterPool", "_factory": "SoundEmitterFactory"}
#include "audio/SoundEmitterFactorySO.h"
#include "foundation/ComponentPoolSO.h"

class SoundEmitterPoolSO : public Korvu::Pool::ComponentPoolSO<SoundEmitter> {
    ENGINE_ASSET(SoundEmitterPoolSO)
public:
    Korvu::Factory::IFactory<SoundEmitter>* Factory() const override { return _factory; }
    // Only a SoundEmitterFactorySO fits; anything else leaves the pool without a factory.
    void SetFactory(Korvu::Factory::IFactory<SoundEmitter>* factory) override {
        _factory = dynamic_cast<SoundEmitterFactorySO*>(factory);
    }

    void Read(engine::AssetReader& reader) override { reader.ReadRef("_factory", _factory); }

private:
    SoundEmitterFactorySO* _factory = nullptr;
};
