/*
 * Scene construction and root handling; ownership of root objects sits in roots_, and callers get
 * plain pointers.
 */
#include "engine/core/Scene.h"

#include "engine/core/SceneObject.h"

namespace engine {

Scene::Scene(std::string name, int buildIndex, int handle)
    : name_(std::move(name)), buildIndex_(buildIndex), handle_(handle) {}

// Defined here, where SceneObject is a complete type, because destroying the unique_ptr list needs
// it.
Scene::~Scene() = default;

std::vector<SceneObject*> Scene::GetRootGameObjects() const {
    std::vector<SceneObject*> out;
    out.reserve(roots_.size());
    for (const auto& r : roots_)
        if (!r->destroyed()) out.push_back(r.get());
    return out;
}

SceneObject* Scene::CreateObject(std::string name) {
    auto obj = std::make_unique<SceneObject>(std::move(name));
    SceneObject* raw = obj.get();
    roots_.push_back(std::move(obj));
    raw->AttachToScene(this);
    return raw;
}

} // namespace engine
