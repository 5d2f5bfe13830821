/*
 * Copies a template that comes either from setTemplate or from a name read as asset data. The name
 * is resolved by the first getTemplate call that needs it.
 */
#include "foundation/TransformFactorySO.h"

#include "engine/core/Debug.h"
#include "engine/core/Resources.h"

void TransformFactorySO::setTemplate(const engine::SceneObject* tmpl) {
    // Held through a handle so that a destroyed live object reads as none; the factory only copies it.
    _template = const_cast<engine::SceneObject*>(tmpl);
    // Drops a pending name, so an explicit template, even null, is not replaced by a lookup.
    templateName_.clear();
}

const engine::SceneObject* TransformFactorySO::getTemplate() {
    if (!_template && !templateName_.empty()) {
        _template = const_cast<engine::SceneObject*>(engine::Resources::LoadTemplate(templateName_));
        // Cleared only on success, so a failed lookup is tried again on the next call.
        if (_template) templateName_.clear();
    }
    return _template.get();
}

engine::Transform* TransformFactorySO::Create() {
    const engine::SceneObject* tmpl = getTemplate();
    if (!tmpl) {
        engine::Debug::LogError("TransformFactorySO " + name() + " has no template to copy.");
        return nullptr;
    }
    engine::SceneObject* copy = engine::Instantiate(tmpl);
    return copy ? copy->transform() : nullptr;
}

void TransformFactorySO::Read(engine::AssetReader& reader) {
    reader.Read("_template", templateName_);
}
