/*
 * Holds one scene's identity, its load flag and the list that owns its root objects. Objects
 * deeper in the tree are owned by their parents, so dropping a root drops its whole branch.
 */
#pragma once
// A loaded scene: a named set of root objects.
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Math.h"

namespace engine {

class SceneObject;

class Scene {
public:
    Scene(std::string name, int buildIndex, int handle);
    ~Scene();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    const std::string& name() const { return name_; }
    int buildIndex() const { return buildIndex_; }
    int handle() const { return handle_; }
    bool isLoaded() const { return loaded_; }
    bool IsValid() const { return loaded_; }
    int rootCount() const { return static_cast<int>(roots_.size()); }
    // Leaves out roots already marked destroyed, so it can be shorter than rootCount().
    std::vector<SceneObject*> GetRootGameObjects() const;
    const std::vector<std::unique_ptr<SceneObject>>& roots() const { return roots_; }
    bool isPersistent() const { return persistent_; }

    // Adds a new root object to this scene (scene builders use it).
    SceneObject* CreateObject(std::string name);

private:
    friend class SceneManager;
    friend class SceneObject;
    friend class Engine;
    friend class EngineState;
    friend struct TreeCloner;
    friend SceneObject* Instantiate(const SceneObject*, SceneObject*, bool);
    friend SceneObject* Instantiate(const SceneObject*, Vector3, Quaternion, SceneObject*);
    std::string name_;
    int buildIndex_;
    int handle_;
    // False while the scene's builder runs; root objects stay inactive until it is set.
    bool loaded_ = false;
    bool persistent_ = false;
    // Sole owner of the roots; their order is the sibling order.
    std::vector<std::unique_ptr<SceneObject>> roots_;
};

} // namespace engine
