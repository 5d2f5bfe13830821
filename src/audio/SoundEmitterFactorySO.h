#pragma once
// Makes sound emitters by copying the emitter template object (an AudioSource and a SoundEmitter).
//
// JSON: {"type": "SoundEmitterFactorySO", "name": "SoundEmitterFactory", "template": "SoundEmitter"}
// "template" names a resources template, looked up when the first emitter is made.
#include <string>

#include "audio/SoundEmitter.h"
#include "engine/core/Object.h"
#include "foundation/FactorySO.h"

class SoundEmitterFactorySO : public Korvu::Factory::FactorySO<SoundEmitter> {
    ENGINE_ASSET(SoundEmitterFactorySO)
public:
    SoundEmitter* Create() override;

    // Scene data: the emitter of a template (or of a live object) to copy.
    void setTemplate(const SoundEmitter* emitterTemplate);
    const SoundEmitter* getTemplate();

    void Read(engine::AssetReader& reader) override;

private:
    engine::Ref<SoundEmitter> template_;
    std::string templateName_;
};
