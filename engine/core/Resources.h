#pragma once
// Built-in resources: object templates by name (the "Services" template) and data assets.
#include <functional>
#include <string>
#include <string_view>

#include "engine/core/DataAsset.h"

namespace engine {

class SceneObject;

class Resources {
public:
    using TemplateBuilder = std::function<void(SceneObject& root)>;

    // Registers how a template is built; it is built once, on first load, outside every scene.
    static void RegisterTemplate(std::string name, TemplateBuilder builder);
    // The template tree, or null (with a warning) when no template has that name.
    static const SceneObject* LoadTemplate(std::string_view name);
    template <class T> static T* Load(std::string_view name) { return Assets::Get<T>(name); }
};

} // namespace engine
