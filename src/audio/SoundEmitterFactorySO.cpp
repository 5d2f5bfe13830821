/*
 * Copies an emitter template on request. The template is either handed over by setTemplate or
 * looked up by the name that Read stored, at the first request; when neither yields one, Create
 * logs an error and answers null.
 */
#include "audio/SoundEmitterFactorySO.h"

#include "engine/core/Debug.h"
#include "engine/core/Resources.h"
#include "engine/core/SceneObject.h"

void SoundEmitterFactorySO::setTemplate(const SoundEmitter* emitterTemplate) {
    // Held through a handle so a destroyed live object reads as none; the factory only copies it.
    template_ = const_cast<SoundEmitter*>(emitterTemplate);
    // A template set directly replaces a name still waiting to be looked up.
    templateName_.clear();
}

const SoundEmitter* SoundEmitterFactorySO::getTemplate() {
    if (!template_ && !templateName_.empty()) {
        if (const engine::SceneObject* tmpl = engine::Resources::LoadTemplate(templateName_)) {
            template_ = tmpl->GetComponent<SoundEmitter>();
            if (!template_)
                engine::Debug::LogError("SoundEmitterFactorySO " + name() + ": template '" + templateName_ +
                                        "' has no SoundEmitter");
        }
        // Dropped whether or not the lookup succeeded, so a missing template is searched for once
        // and not at every Create.
        templateName_.clear();
    }
    return template_.get();
}

SoundEmitter* SoundEmitterFactorySO::Create() {
    const SoundEmitter* tmpl = getTemplate();
    if (!tmpl) {
        engine::Debug::LogError("SoundEmitterFactorySO " + name() + " has no template to copy.");
        return nullptr;
    }
    return engine::Instantiate(tmpl);
}

void SoundEmitterFactorySO::Read(engine::AssetReader& reader) {
    reader.Read("template", templateName_);
}
