/*
 * Instantiates the services template and marks the copy to survive scene loads; without the
 * template it returns null and creates nothing.
 */
#include "startup/Bootstrapper.h"

#include "engine/core/Object.h"
#include "engine/core/Resources.h"
#include "engine/core/SceneObject.h"

engine::SceneObject* Bootstrapper::Execute() {
    const engine::SceneObject* services = engine::Resources::LoadTemplate(ServicesTemplate);
    if (!services) return nullptr;
    engine::SceneObject* instance = engine::Instantiate(services);
    engine::Object::DontDestroyOnLoad(instance);
    return instance;
}
