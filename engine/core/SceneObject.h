#pragma once
// A node of a scene: name, tag, layer, active flag, transform, children and components.
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"

namespace engine {

class Scene;

class SceneObject : public Object {
public:
    // A new object at the root of the active scene (or under `parent`).
    static SceneObject* Create(std::string name = "SceneObject", SceneObject* parent = nullptr);
    // A new object that belongs to no scene (templates): it never becomes active and gets no callbacks
    // until it is copied into a scene with Instantiate.
    static std::unique_ptr<SceneObject> CreateDetached(std::string name = "SceneObject");

    explicit SceneObject(std::string name);
    ~SceneObject() override;
    std::string_view TypeName() const override { return "SceneObject"; }

    // --- components
    template <class T, class... Args> T* AddComponent(Args&&... args) {
        static_assert(std::is_base_of_v<Component, T>);
        auto c = std::make_unique<T>(std::forward<Args>(args)...);
        T* raw = c.get();
        AttachComponent(std::move(c));
        return raw;
    }
    // Attaches an already made component (wake-up and enable run at once when the object is active).
    Component* AttachComponent(std::unique_ptr<Component> c);
    // Goes up whenever any object gains or loses a component (or is copied with its components), so
    // that what was worked out from objects' components can tell it still holds.
    static uint64_t ComponentsRevision();

    template <class T> T* GetComponent() const {
        for (const auto& c : components_)
            if (auto* t = dynamic_cast<T*>(c.get()); t && !c->destroyed()) return t;
        return nullptr;
    }
    template <class T> std::vector<T*> GetComponents() const {
        std::vector<T*> out;
        for (const auto& c : components_)
            if (auto* t = dynamic_cast<T*>(c.get()); t && !c->destroyed()) out.push_back(t);
        return out;
    }
    template <class T> bool TryGetComponent(T*& out) const {
        out = GetComponent<T>();
        return out != nullptr;
    }
    // Depth first, parent before children, this object first.
    template <class T> T* GetComponentInChildren(bool includeInactive = false) const {
        T* found = nullptr;
        VisitHierarchy(includeInactive, [&](const SceneObject* o) {
            found = o->GetComponent<T>();
            return found == nullptr;
        });
        return found;
    }
    template <class T> std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
        std::vector<T*> out;
        VisitHierarchy(includeInactive, [&](const SceneObject* o) {
            for (T* t : o->GetComponents<T>())
                out.push_back(t);
            return true;
        });
        return out;
    }
    // This object, then its parent, up to the root.
    template <class T> T* GetComponentInParent(bool includeInactive = false) const {
        for (const SceneObject* o = this; o; o = o->parent())
            if (includeInactive || o->activeInHierarchy())
                if (T* t = o->GetComponent<T>()) return t;
        return nullptr;
    }
    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

    // --- hierarchy
    Transform* transform() const { return transform_; }
    SceneObject* parent() const { return parent_; }
    const std::vector<std::unique_ptr<SceneObject>>& children() const { return children_; }
    int childCount() const { return static_cast<int>(children_.size()); }
    SceneObject* GetChild(int index) const;
    // Re-parents; keeps the world position, rotation and scale when `worldPositionStays`.
    // A null parent makes the object a root of its scene.
    void SetParent(SceneObject* newParent, bool worldPositionStays = true);
    // Takes a detached object (CreateDetached) as the last child, keeping its local values.
    SceneObject* AdoptChild(std::unique_ptr<SceneObject> child);
    int GetSiblingIndex() const;
    void SetSiblingIndex(int index);
    void SetAsLastSibling();
    void SetAsFirstSibling();
    SceneObject* root();
    // A direct child by name, or a path "a/b/c" below this object.
    SceneObject* FindChild(std::string_view path) const;
    bool IsChildOf(const SceneObject* other) const;

    // --- state
    void SetActive(bool active);
    bool activeSelf() const { return activeSelf_; }
    bool activeInHierarchy() const { return activeInHierarchy_; }
    const std::string& tag() const { return tag_; }
    void setTag(std::string tag) { tag_ = std::move(tag); }
    bool CompareTag(std::string_view tag) const { return tag_ == tag; }
    int layer() const { return layer_; }
    void setLayer(int layer);
    Scene* scene() const { return scene_; }
    // True while the object sits in the persistent scene.
    bool persistent() const;

    // --- finding (objects in loaded scenes only; templates are never found)
    static SceneObject* Find(std::string_view name);       // active objects only
    static SceneObject* FindWithTag(std::string_view tag); // active objects only
    static std::vector<SceneObject*> FindGameObjectsWithTag(std::string_view tag);

    // Walks this object and its descendants depth first, parent first. The visitor returns false to stop.
    // Skips inactive objects (and their subtrees) unless includeInactive.
    template <class F> bool VisitHierarchy(bool includeInactive, F&& visit) const {
        if (!includeInactive && !activeInHierarchy_) return true;
        if (destroyed()) return true;
        if (!visit(this)) return false;
        for (const auto& c : children_)
            if (!c->VisitHierarchy(includeInactive, visit)) return false;
        return true;
    }

    // --- engine internals
    void RemoveComponent(Component* c); // retires a destroyed component
    void BeginDestroy() { destroying_ = true; }
    bool destroying() const { return destroying_; }
    void DeactivateForDestroy();                     // subtree goes inactive (OnDisable) before OnDestroy
    void MarkTreeDestroyed();                        // handles of the subtree read none
    void AttachToScene(Scene* scene);                // as a root of `scene`, then activates
    std::unique_ptr<SceneObject> DetachFromParent(); // removes from parent or scene, keeps alive
    void SetSceneRecursive(Scene* scene);
    void RefreshActiveInHierarchy(); // recompute after a flag, parent or scene change

private:
    friend class Engine;
    friend class Scene;
    friend class Object;
    friend class Transform;
    friend class SceneManager;
    friend struct TreeCloner;
    friend SceneObject* Instantiate(const SceneObject*, SceneObject*, bool);
    friend SceneObject* Instantiate(const SceneObject*, Vector3, Quaternion, SceneObject*);
    struct NoTransform {};
    SceneObject(std::string name, NoTransform);

    void Propagate(bool nowActive);

    std::string tag_ = "Untagged";
    int layer_ = 0;
    bool activeSelf_ = true;
    bool activeInHierarchy_ = false;
    bool changingActive_ = false;
    bool destroying_ = false;
    Scene* scene_ = nullptr;
    SceneObject* parent_ = nullptr;
    Transform* transform_ = nullptr; // always components_[0]
    std::vector<std::unique_ptr<Component>> components_;
    std::vector<std::unique_ptr<SceneObject>> children_;
};

template <class T> T* Component::GetComponent() const {
    return owner_ ? owner_->GetComponent<T>() : nullptr;
}
template <class T> T* Component::GetComponentInChildren(bool includeInactive) const {
    return owner_ ? owner_->GetComponentInChildren<T>(includeInactive) : nullptr;
}
template <class T> T* Component::GetComponentInParent(bool includeInactive) const {
    return owner_ ? owner_->GetComponentInParent<T>(includeInactive) : nullptr;
}

// Copies a template or a live object tree into the active scene (or under `parent`). Every component
// is copied; handles that point inside the copied tree are remapped to the copies, others are kept.
SceneObject* Instantiate(const SceneObject* original, SceneObject* parent = nullptr,
                         bool worldPositionStays = false);
SceneObject* Instantiate(const SceneObject* original, Vector3 position, Quaternion rotation,
                         SceneObject* parent = nullptr);
// Copies the object that carries `component` and returns the copy's matching component.
template <class T> T* Instantiate(const T* component, SceneObject* parent = nullptr) {
    static_assert(std::is_base_of_v<Component, T>);
    if (!component || !component->gameObject()) return nullptr;
    const SceneObject* src = component->gameObject();
    int index = 0;
    for (const auto& c : src->components()) {
        if (c.get() == component) break;
        ++index;
    }
    SceneObject* copy = Instantiate(src, parent, false);
    if (!copy || index >= static_cast<int>(copy->components().size())) return nullptr;
    return dynamic_cast<T*>(copy->components()[index].get());
}

// Finds a live component of type T in the loaded scenes (active objects and enabled behaviours only,
// unless includeInactive), in hierarchy order.
template <class T> T* FindObjectOfType(bool includeInactive = false);
template <class T> std::vector<T*> FindObjectsOfType(bool includeInactive = false);

} // namespace engine

#include "engine/core/SceneManager.h"

namespace engine {
template <class T> T* FindObjectOfType(bool includeInactive) {
    T* found = nullptr;
    SceneManager::VisitAllObjects(includeInactive, [&](SceneObject* o) {
        for (const auto& c : o->components()) {
            if (c->destroyed()) continue;
            if (auto* t = dynamic_cast<T*>(c.get())) {
                if (!includeInactive && !SceneManager::IsComponentEnabled(c.get())) continue;
                found = t;
                return false;
            }
        }
        return true;
    });
    return found;
}
template <class T> std::vector<T*> FindObjectsOfType(bool includeInactive) {
    std::vector<T*> out;
    SceneManager::VisitAllObjects(includeInactive, [&](SceneObject* o) {
        for (const auto& c : o->components()) {
            if (c->destroyed()) continue;
            if (auto* t = dynamic_cast<T*>(c.get())) {
                if (!includeInactive && !SceneManager::IsComponentEnabled(c.get())) continue;
                out.push_back(t);
            }
        }
        return true;
    });
    return out;
}
} // namespace engine
