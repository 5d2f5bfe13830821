/*
 * Builds, moves, wakes, searches and copies the object tree. Each object owns its children and
 * components through unique_ptr, while parent_, scene_ and transform_ are plain back-links that
 * must be updated whenever ownership moves. Methods that place an object follow one order: put it
 * in the owning list, set the scene links, settle the transform, then call
 * RefreshActiveInHierarchy. That last step compares the wanted state with the current one and lets
 * Propagate wake or put to sleep the components and children. Code run by a wake-up may change the
 * tree, so Propagate checks again after each step.
 */
#include "engine/core/SceneObject.h"

#include <algorithm>
#include <unordered_map>
#include <unordered_set>

#include "engine/core/Behaviour.h"
#include "engine/core/Debug.h"
#include "engine/core/EngineState.h"
#include "engine/core/Scene.h"

namespace engine {

namespace {
// Shared by all objects and raised when a component is attached, removed or cloned. The Transform
// made by the constructor does not raise it, so this is a change marker and not a component count.
uint64_t g_componentsRevision = 0;
} // namespace

uint64_t SceneObject::ComponentsRevision() {
    return g_componentsRevision;
}

SceneObject::SceneObject(std::string name) : Object(std::move(name)) {
    auto t = std::make_unique<Transform>();
    t->owner_ = this;
    transform_ = t.get();
    components_.push_back(std::move(t));
}

// Leaves transform_ null. TreeCloner uses it because the copied component list brings its own
// Transform, and the normal constructor would add a second.
SceneObject::SceneObject(std::string name, NoTransform) : Object(std::move(name)) {}

SceneObject::~SceneObject() {
    // Children first, then components, so that nothing outlives what it points at.
    children_.clear();
    components_.clear();
}

// A destroyed parent is treated as no parent, which makes the object a root of the active scene.
// Either way it may wake before this returns.
SceneObject* SceneObject::Create(std::string name, SceneObject* parent) {
    if (parent && parent->destroyed()) parent = nullptr;
    auto obj = std::make_unique<SceneObject>(std::move(name));
    SceneObject* raw = obj.get();
    if (parent) {
        raw->parent_ = parent;
        parent->children_.push_back(std::move(obj));
        raw->SetSceneRecursive(parent->scene_);
        raw->transform_->MarkDirty();
        raw->RefreshActiveInHierarchy();
    } else {
        Scene* scene = SceneManager::GetActiveScene();
        scene->roots_.push_back(std::move(obj));
        raw->SetSceneRecursive(scene);
        raw->RefreshActiveInHierarchy();
    }
    return raw;
}

std::unique_ptr<SceneObject> SceneObject::CreateDetached(std::string name) {
    return std::make_unique<SceneObject>(std::move(name));
}

Component* SceneObject::AttachComponent(std::unique_ptr<Component> c) {
    if (!c) return nullptr;
    if (destroyed()) {
        Debug::LogError("Cannot add a component to '" + name() + "': it has been destroyed");
        return nullptr;
    }
    Component* raw = c.get();
    raw->owner_ = this;
    components_.push_back(std::move(c));
    ++g_componentsRevision;
    // On an inactive object the component just waits in the list until Propagate reaches it.
    if (activeInHierarchy_) ActivateComponent(raw);
    return raw;
}

// A component that is not in this object's list is ignored. It leaves the list before it is marked
// and handed to Bury, so walks over components_ no longer meet it.
void SceneObject::RemoveComponent(Component* c) {
    auto it =
        std::find_if(components_.begin(), components_.end(), [&](const auto& p) { return p.get() == c; });
    if (it == components_.end()) return;
    std::unique_ptr<Component> owned = std::move(*it);
    components_.erase(it);
    ++g_componentsRevision;
    owned->MarkDestroyedForEngine();
    State().Bury(std::move(owned));
}

SceneObject* SceneObject::GetChild(int index) const {
    if (index < 0 || index >= childCount()) {
        Debug::LogError("Child index " + std::to_string(index) + " out of range on '" + name() + "'");
        return nullptr;
    }
    return children_[static_cast<std::size_t>(index)].get();
}

// ---------------------------------------------------------------------------------------------------------
// Activation

void SceneObject::RefreshActiveInHierarchy() {
    // A child follows its parent's effective state; a root follows its scene's loaded_ flag, and
    // an object with neither is inactive. Propagate runs when the result differs, so repeated
    // calls cost little.
    bool parentActive = parent_ ? parent_->activeInHierarchy_ : (scene_ != nullptr && scene_->loaded_);
    bool now = activeSelf_ && parentActive && !destroyed();
    if (now != activeInHierarchy_) Propagate(now);
}

void SceneObject::Propagate(bool nowActive) {
    // Waking or sleeping a component may destroy this object or switch it again, so life is held
    // to detect the first and activeInHierarchy_ is compared to detect the second. Suppose
    // component 0 calls SetActive(false) while being woken: the nested Propagate sets
    // activeInHierarchy_ to false, and the outer loop, which still wants true, stops there and
    // also skips the children.
    auto life = this->life();
    bool wasChanging = changingActive_;
    changingActive_ = true;
    activeInHierarchy_ = nowActive;
    for (std::size_t i = 0; i < components_.size(); ++i) {
        if (!life->target || activeInHierarchy_ != nowActive) break;
        Component* c = components_[i].get();
        if (c->destroyed()) continue;
        if (nowActive)
            ActivateComponent(c);
        else
            DeactivateComponent(c);
    }
    if (!nowActive && life->target) {
        // Deactivating an object ends the routines of its behaviours.
        EngineState& s = State();
        for (const auto& c : components_)
            if (auto* b = dynamic_cast<Behaviour*>(c.get())) s.routines.StopAllFor(b);
    }
    if (life->target && activeInHierarchy_ == nowActive && !children_.empty()) {
        // Children are walked from a copy because waking one may add, move or destroy its
        // siblings. A child that died or now has another parent is skipped.
        std::vector<SceneObject*> snapshot;
        std::vector<std::shared_ptr<ObjectLife>> lives;
        snapshot.reserve(children_.size());
        for (const auto& ch : children_) {
            snapshot.push_back(ch.get());
            lives.push_back(ch->life());
        }
        for (std::size_t i = 0; i < snapshot.size(); ++i) {
            if (!life->target || activeInHierarchy_ != nowActive) break;
            if (!lives[i]->target || snapshot[i]->parent_ != this) continue;
            snapshot[i]->RefreshActiveInHierarchy();
        }
    }
    // Restores the outer value and not false, so a nested change leaves the flag set for the call
    // around it.
    if (life->target) changingActive_ = wasChanging;
}

void SceneObject::SetActive(bool active) {
    if (destroyed()) return;
    // Under an inactive parent the request is still stored in activeSelf_; it takes effect when
    // the parent wakes.
    if (activeSelf_ == active) return;
    if (changingActive_) {
        Debug::LogWarning(std::string("SetActive(") + (active ? "true" : "false") + ") on '" + name() +
                          "' while it is being " + (active ? "deactivated" : "activated") +
                          ": the latest request wins");
    }
    activeSelf_ = active;
    RefreshActiveInHierarchy();
}

void SceneObject::DeactivateForDestroy() {
    if (activeInHierarchy_) Propagate(false);
}

// Marks from the leaves up and frees nothing; ownership stays where it is.
void SceneObject::MarkTreeDestroyed() {
    for (const auto& c : children_)
        c->MarkTreeDestroyed();
    for (const auto& c : components_)
        c->MarkDestroyedForEngine();
    MarkDestroyedForEngine();
}

void SceneObject::setLayer(int layer) {
    if (layer < 0 || layer > 31) {
        Debug::LogError("Layer " + std::to_string(layer) + " on '" + name() + "' is outside 0..31");
        return;
    }
    layer_ = layer;
}

bool SceneObject::persistent() const {
    return scene_ && scene_->persistent_;
}

// ---------------------------------------------------------------------------------------------------------
// Hierarchy

void SceneObject::SetSceneRecursive(Scene* scene) {
    scene_ = scene;
    for (const auto& c : children_)
        c->SetSceneRecursive(scene);
}

// Hands ownership to the caller, or returns null if the object is in no list. Dropping the result
// deletes the object. scene_ is left as it was, which SetParent uses to keep an unparented object
// in its scene.
std::unique_ptr<SceneObject> SceneObject::DetachFromParent() {
    std::vector<std::unique_ptr<SceneObject>>* list = nullptr;
    if (parent_)
        list = &parent_->children_;
    else if (scene_)
        list = &scene_->roots_;
    if (!list) return nullptr;
    auto it = std::find_if(list->begin(), list->end(), [&](const auto& p) { return p.get() == this; });
    if (it == list->end()) return nullptr;
    std::unique_ptr<SceneObject> owned = std::move(*it);
    list->erase(it);
    parent_ = nullptr;
    return owned;
}

// Sets the links only; the caller must already have put the object in the scene's roots_.
void SceneObject::AttachToScene(Scene* scene) {
    SetSceneRecursive(scene);
    transform_->MarkDirty();
    RefreshActiveInHierarchy();
}

void SceneObject::SetParent(SceneObject* newParent, bool worldPositionStays) {
    if (destroyed()) return;
    if (newParent && newParent->destroyed()) newParent = nullptr;
    if (newParent == parent_) return;
    // Walks up from the new parent. Meeting this object would mean a cycle, in which the branch
    // owns itself and is cut off from the scene. It also catches parenting to itself.
    for (SceneObject* p = newParent; p; p = p->parent_) {
        if (p == this) {
            Debug::LogError("Cannot parent '" + name() + "' under its own descendant '" + newParent->name() +
                            "'");
            return;
        }
    }
    if (!parent_ && !scene_) {
        // A detached object belongs to whoever holds its unique_ptr; it joins a tree through AdoptChild.
        Debug::LogError("Cannot re-parent '" + name() + "': it is detached; hand it over with AdoptChild");
        return;
    }
    // The world pose is read before the move, while the old parent chain is still in place.
    Vector3 wp = transform_->position();
    Quaternion wr = transform_->rotation();
    Vector3 ws = transform_->lossyScale();

    std::unique_ptr<SceneObject> owned = DetachFromParent();
    if (!owned) return;
    Scene* targetScene = newParent ? newParent->scene_ : scene_;
    if (newParent) {
        parent_ = newParent;
        newParent->children_.push_back(std::move(owned));
    } else {
        if (!targetScene) targetScene = SceneManager::GetActiveScene();
        targetScene->roots_.push_back(std::move(owned));
    }
    SetSceneRecursive(targetScene);
    transform_->MarkDirty();
    if (worldPositionStays) {
        transform_->setPosition(wp);
        transform_->setRotation(wr);
        Vector3 ps = newParent ? newParent->transform_->lossyScale() : Vector3::one();
        // Local scale is world scale over parent scale: world 2 under a parent of 4 gives 0.5. A
        // parent scale of 0 cannot be divided out, so the world value is used as it is.
        auto div = [](float a, float b) { return b == 0.0f ? a : a / b; };
        transform_->setLocalScale({div(ws.x, ps.x), div(ws.y, ps.y), div(ws.z, ps.z)});
    }
    RefreshActiveInHierarchy();
}

// Takes ownership in every case: when this object has been destroyed, the refused child is deleted
// with the parameter. A child that is accepted takes this object's scene and may wake at once.
SceneObject* SceneObject::AdoptChild(std::unique_ptr<SceneObject> child) {
    if (!child) return nullptr;
    if (destroyed()) {
        Debug::LogError("Cannot adopt '" + child->name() + "': '" + name() + "' has been destroyed");
        return nullptr;
    }
    SceneObject* raw = child.get();
    raw->parent_ = this;
    children_.push_back(std::move(child));
    raw->SetSceneRecursive(scene_);
    raw->transform_->MarkDirty();
    raw->RefreshActiveInHierarchy();
    return raw;
}

// Also 0 for a detached object, so 0 alone does not prove that it is listed.
int SceneObject::GetSiblingIndex() const {
    const auto* list = parent_ ? &parent_->children_ : (scene_ ? &scene_->roots_ : nullptr);
    if (!list) return 0;
    for (std::size_t i = 0; i < list->size(); ++i)
        if ((*list)[i].get() == this) return static_cast<int>(i);
    return 0;
}

void SceneObject::SetSiblingIndex(int index) {
    auto* list = parent_ ? &parent_->children_ : (scene_ ? &scene_->roots_ : nullptr);
    if (!list || list->empty()) return;
    int from = GetSiblingIndex();
    // Out-of-range values are clamped, which lets SetAsLastSibling pass a huge index. The index is
    // the final position: moving A to 2 in A B C D leaves B C D after the erase and B C A D after
    // the insert.
    index = std::clamp(index, 0, static_cast<int>(list->size()) - 1);
    if (from == index) return;
    auto owned = std::move((*list)[static_cast<std::size_t>(from)]);
    list->erase(list->begin() + from);
    list->insert(list->begin() + index, std::move(owned));
}

void SceneObject::SetAsLastSibling() {
    SetSiblingIndex(1 << 30);
}
void SceneObject::SetAsFirstSibling() {
    SetSiblingIndex(0);
}

SceneObject* SceneObject::root() {
    SceneObject* o = this;
    while (o->parent_)
        o = o->parent_;
    return o;
}

// Follows child names separated by slashes, one level for each part. For "a/b" it finds child a,
// cuts the path to "b" and searches under a. An empty path returns this object. The first child
// with a matching name is taken, and there is no way back to a later sibling of the same name if
// the rest of the path fails.
SceneObject* SceneObject::FindChild(std::string_view path) const {
    const SceneObject* cur = this;
    while (!path.empty()) {
        std::size_t slash = path.find('/');
        std::string_view part = path.substr(0, slash);
        const SceneObject* next = nullptr;
        for (const auto& c : cur->children_)
            if (!c->destroyed() && c->name() == part) {
                next = c.get();
                break;
            }
        if (!next) return nullptr;
        cur = next;
        if (slash == std::string_view::npos) break;
        path.remove_prefix(slash + 1);
    }
    return const_cast<SceneObject*>(cur);
}

bool SceneObject::IsChildOf(const SceneObject* other) const {
    for (const SceneObject* p = this; p; p = p->parent_)
        if (p == other) return true;
    return false;
}

// ---------------------------------------------------------------------------------------------------------
// Finding

SceneObject* SceneObject::Find(std::string_view name) {
    SceneObject* found = nullptr;
    // Inactive objects are not searched, and the first match in visiting order ends the walk.
    SceneManager::VisitAllObjects(false, [&](SceneObject* o) {
        if (o->name() == name) {
            found = o;
            return false;
        }
        return true;
    });
    return found;
}

SceneObject* SceneObject::FindWithTag(std::string_view tag) {
    SceneObject* found = nullptr;
    SceneManager::VisitAllObjects(false, [&](SceneObject* o) {
        if (o->CompareTag(tag)) {
            found = o;
            return false;
        }
        return true;
    });
    return found;
}

std::vector<SceneObject*> SceneObject::FindGameObjectsWithTag(std::string_view tag) {
    std::vector<SceneObject*> out;
    SceneManager::VisitAllObjects(false, [&](SceneObject* o) {
        if (o->CompareTag(tag)) out.push_back(o);
        return true;
    });
    return out;
}

// ---------------------------------------------------------------------------------------------------------
// Instantiate

struct TreeCloner {
    // Original to copy, for both objects and components; CloneWithRemap uses it to redirect
    // references.
    std::unordered_map<const Object*, Object*> map;

    // Copies the branch from the top down, skipping whatever is marked destroyed. The copy has no
    // scene and is not active yet, so nothing in it wakes until the caller places it and refreshes
    // it.
    std::unique_ptr<SceneObject> Clone(const SceneObject& src) {
        auto dst = std::unique_ptr<SceneObject>(new SceneObject(src.name(), SceneObject::NoTransform{}));
        dst->tag_ = src.tag_;
        dst->layer_ = src.layer_;
        dst->activeSelf_ = src.activeSelf_;
        map[&src] = dst.get();
        for (const auto& c : src.components_) {
            if (c->destroyed()) continue;
            std::unique_ptr<Component> copy = c->Clone();
            copy->owner_ = dst.get();
            map[c.get()] = copy.get();
            dst->components_.push_back(std::move(copy));
            ++g_componentsRevision;
        }
        // Relies on the Transform being the first component, as the normal constructor puts it.
        dst->transform_ =
            dynamic_cast<Transform*>(dst->components_.empty() ? nullptr : dst->components_[0].get());
        for (const auto& ch : src.children_) {
            if (ch->destroyed()) continue;
            auto copy = Clone(*ch);
            copy->parent_ = dst.get();
            dst->children_.push_back(std::move(copy));
        }
        return dst;
    }
};

namespace {

std::unique_ptr<SceneObject> CloneWithRemap(const SceneObject& original) {
    // References are redirected after the whole branch is copied, because one may point at an
    // object that is cloned later. A reference to something inside the branch moves to its copy;
    // one to an outside object is not in the map and stays. The context is a local, so its
    // registration is cleared before this returns.
    detail::CloneContext ctx;
    detail::SetCloneContext(&ctx);
    TreeCloner cloner;
    std::unique_ptr<SceneObject> copy = cloner.Clone(original);
    detail::SetCloneContext(nullptr);
    for (RefBase* ref : ctx.refs) {
        Object* target = ref->object();
        if (!target) continue;
        auto it = cloner.map.find(target);
        if (it != cloner.map.end()) ref->Reset(it->second);
    }
    return copy;
}

} // namespace

SceneObject* Instantiate(const SceneObject* original, SceneObject* parent, bool worldPositionStays) {
    if (IsNone(original)) {
        Debug::LogError("Instantiate: the object to copy is none");
        return nullptr;
    }
    if (parent && parent->destroyed()) parent = nullptr;
    Vector3 wp = original->transform()->position();
    Quaternion wr = original->transform()->rotation();
    Vector3 ws = original->transform()->lossyScale();
    std::unique_ptr<SceneObject> copy = CloneWithRemap(*original);
    SceneObject* raw = copy.get();
    raw->setName(original->name() + "(Clone)");
    if (parent) {
        raw->parent_ = parent;
        parent->children_.push_back(std::move(copy));
        raw->SetSceneRecursive(parent->scene_);
        raw->transform_->MarkDirty();
        // Without worldPositionStays the copied transform keeps its own values, now read relative
        // to the new parent.
        if (worldPositionStays) {
            raw->transform_->setPosition(wp);
            raw->transform_->setRotation(wr);
        }
    } else {
        Scene* scene = SceneManager::GetActiveScene();
        scene->roots_.push_back(std::move(copy));
        raw->SetSceneRecursive(scene);
        // A root has no parent, so the original's world pose can be written straight into the
        // local values.
        raw->transform_->setLocalPosition(wp);
        raw->transform_->setLocalRotation(wr);
        raw->transform_->setLocalScale(ws);
    }
    raw->RefreshActiveInHierarchy();
    return raw;
}

SceneObject* Instantiate(const SceneObject* original, Vector3 position, Quaternion rotation,
                         SceneObject* parent) {
    if (IsNone(original)) {
        Debug::LogError("Instantiate: the object to copy is none");
        return nullptr;
    }
    // Place the copy before it wakes, so Awake sees its final position.
    std::unique_ptr<SceneObject> copy = CloneWithRemap(*original);
    SceneObject* raw = copy.get();
    raw->setName(original->name() + "(Clone)");
    // A destroyed parent counts as none, so the copy becomes a root of the active scene.
    if (parent && !parent->destroyed()) {
        raw->parent_ = parent;
        parent->children_.push_back(std::move(copy));
        raw->SetSceneRecursive(parent->scene_);
    } else {
        Scene* scene = SceneManager::GetActiveScene();
        scene->roots_.push_back(std::move(copy));
        raw->SetSceneRecursive(scene);
    }
    raw->transform_->MarkDirty();
    raw->transform_->SetPositionAndRotation(position, rotation);
    raw->RefreshActiveInHierarchy();
    return raw;
}

} // namespace engine
