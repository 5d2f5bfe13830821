#pragma once
// Makes members by copying a template object to the scene's top level; the member is the copy's
// transform.
#include <string>

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "foundation/FactorySO.h"

class TransformFactorySO : public Korvu::Factory::FactorySO<engine::Transform> {
    ENGINE_ASSET(TransformFactorySO)
public:
    engine::Transform* Create() override;

    // Scene data: a template from the resources or a live object to copy.
    void setTemplate(const engine::SceneObject* tmpl);
    const engine::SceneObject* getTemplate();

    // "_template": the name of a resources template, looked up when first needed.
    void Read(engine::AssetReader& reader) override;

private:
    engine::Ref<engine::SceneObject> _template;
    std::string templateName_;
};
