/*
 * Loads, unloads and looks up scenes, keeping the scene and request lists in the shared
 * EngineState. A load request is checked first, then built at once by BuildSceneNamed or queued in
 * sceneOps. ProcessSceneOps works off that queue on a later frame, calling BuildSceneNamed or
 * UnloadNow and then the completion callbacks. A scene enters the list before its builder runs and
 * gets loaded_ set afterwards, so lookups by name and index test that flag.
 */
#include "engine/core/SceneManager.h"

#include <algorithm>

#include "engine/core/Behaviour.h"
#include "engine/core/Debug.h"
#include "engine/core/EngineState.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"

namespace engine {

void DestroyNow(Object* obj);

// An empty function is ignored. Callbacks stored here run in the order they were added, when
// ProcessSceneOps finishes the operation.
void AsyncOperation::OnCompleted(std::function<void(AsyncOperation&)> callback) {
    if (!callback) return;
    if (done_)
        callback(*this);
    else
        callbacks_.push_back(std::move(callback));
}

void SceneManager::SetBuildList(std::vector<BuildScene> scenes) {
    State().buildList = std::move(scenes);
}

const std::vector<BuildScene>& SceneManager::buildList() {
    return State().buildList;
}

int SceneManager::BuildIndexOf(std::string_view name) {
    const auto& list = State().buildList;
    for (std::size_t i = 0; i < list.size(); ++i)
        if (list[i].name == name) return static_cast<int>(i);
    return -1;
}

void SceneManager::RegisterBuilder(std::string name, Builder builder) {
    State().builders[std::move(name)] = std::move(builder);
}

bool SceneManager::HasBuilder(std::string_view name) {
    return State().builders.count(std::string(name)) > 0;
}

namespace {

// Checks a load request; logs and returns false when it is refused.
bool CheckLoadable(std::string_view name, int& buildIndex) {
    EngineState& s = State();
    if (name.empty()) {
        Debug::LogError("Cannot load a scene with an empty name");
        return false;
    }
    buildIndex = SceneManager::BuildIndexOf(name);
    if (buildIndex < 0) {
        Debug::LogError("Cannot load scene '" + std::string(name) + "': it is not in the build list");
        return false;
    }
    if (!s.buildList[static_cast<std::size_t>(buildIndex)].enabled) {
        Debug::LogError("Cannot load scene '" + std::string(name) + "': it is disabled in the build list");
        return false;
    }
    if (SceneManager::GetSceneByName(name)) {
        Debug::LogWarning("Scene '" + std::string(name) + "' is already loaded; loading another copy");
    }
    return true;
}

} // namespace

AsyncOperationPtr SceneManager::LoadSceneAsync(std::string_view name, LoadSceneMode mode) {
    int index = -1;
    if (!CheckLoadable(name, index)) return nullptr;
    EngineState& s = State();
    auto op = std::make_shared<AsyncOperation>();
    // The caller and the queue share the operation. The name is copied because the view may not
    // live as long as the request.
    s.sceneOps.push_back({op, true, std::string(name), index, mode, nullptr, s.time.frame});
    return op;
}

AsyncOperationPtr SceneManager::LoadSceneAsync(int buildIndex, LoadSceneMode mode) {
    const auto& list = State().buildList;
    if (buildIndex < 0 || buildIndex >= static_cast<int>(list.size())) {
        Debug::LogError("Cannot load scene with build index " + std::to_string(buildIndex) +
                        ": it is not in the build list");
        return nullptr;
    }
    return LoadSceneAsync(list[static_cast<std::size_t>(buildIndex)].name, mode);
}

Scene* SceneManager::LoadScene(std::string_view name, LoadSceneMode mode) {
    int index = -1;
    if (!CheckLoadable(name, index)) return nullptr;
    return State().BuildSceneNamed(std::string(name), index, mode);
}

// The pointer is looked up by address before anything is read through it, so one that has left the
// list is refused with an error.
AsyncOperationPtr SceneManager::UnloadSceneAsync(Scene* scene) {
    EngineState& s = State();
    bool loaded =
        std::any_of(s.scenes.begin(), s.scenes.end(), [&](const auto& p) { return p.get() == scene; });
    if (!scene || !loaded) {
        Debug::LogError("Cannot unload a scene that is not loaded");
        return nullptr;
    }
    for (const auto& op : s.sceneOps)
        if (!op.load && op.target == scene) return op.op; // already on its way out
    auto op = std::make_shared<AsyncOperation>();
    s.sceneOps.push_back(
        {op, false, scene->name(), scene->buildIndex(), LoadSceneMode::Additive, scene, s.time.frame});
    return op;
}

AsyncOperationPtr SceneManager::UnloadSceneAsync(std::string_view name) {
    Scene* scene = GetSceneByName(name);
    if (!scene) {
        Debug::LogError("Cannot unload scene '" + std::string(name) + "': it is not loaded");
        return nullptr;
    }
    return UnloadSceneAsync(scene);
}

AsyncOperationPtr SceneManager::UnloadSceneAsync(int buildIndex) {
    Scene* scene = GetSceneByBuildIndex(buildIndex);
    if (!scene) {
        Debug::LogError("Cannot unload scene with build index " + std::to_string(buildIndex) +
                        ": it is not loaded");
        return nullptr;
    }
    return UnloadSceneAsync(scene);
}

// Always returns a scene. With none active it takes the first in the list, and with an empty list
// it creates a loaded Untitled scene with build index -1, so this getter can change state.
Scene* SceneManager::GetActiveScene() {
    EngineState& s = State();
    if (!s.active) {
        if (!s.scenes.empty()) {
            s.active = s.scenes.front().get();
        } else {
            auto untitled = std::make_unique<Scene>("Untitled", -1, s.nextSceneHandle++);
            untitled->loaded_ = true;
            s.active = untitled.get();
            s.scenes.push_back(std::move(untitled));
        }
    }
    return s.active;
}

bool SceneManager::SetActiveScene(Scene* scene) {
    EngineState& s = State();
    bool loaded =
        std::any_of(s.scenes.begin(), s.scenes.end(), [&](const auto& p) { return p.get() == scene; });
    if (!scene || !loaded || !scene->loaded_) {
        Debug::LogError("SetActiveScene: the scene is not loaded");
        return false;
    }
    s.active = scene;
    return true;
}

// With several copies loaded, the earliest wins, since new scenes go to the back of the list.
Scene* SceneManager::GetSceneByName(std::string_view name) {
    for (const auto& sc : State().scenes)
        if (sc->loaded_ && sc->name() == name) return sc.get();
    return nullptr;
}

Scene* SceneManager::GetSceneByBuildIndex(int buildIndex) {
    for (const auto& sc : State().scenes)
        if (sc->loaded_ && sc->buildIndex() == buildIndex) return sc.get();
    return nullptr;
}

int SceneManager::sceneCount() {
    return static_cast<int>(State().scenes.size());
}

Scene* SceneManager::GetSceneAt(int index) {
    auto& list = State().scenes;
    if (index < 0 || index >= static_cast<int>(list.size())) return nullptr;
    return list[static_cast<std::size_t>(index)].get();
}

Scene* SceneManager::persistentScene() {
    return State().persistent.get();
}

void SceneManager::AddSceneLoaded(std::function<void(Scene*, LoadSceneMode)> f) {
    State().sceneLoaded.push_back(std::move(f));
}
void SceneManager::AddSceneUnloaded(std::function<void(Scene*)> f) {
    State().sceneUnloaded.push_back(std::move(f));
}

// Walks by index and re-reads the sizes, since visit may add or remove objects and invalidate
// iterators. A false from visit stops the whole walk, persistent scene included. Scenes still
// being built are skipped, so a search made by a builder misses the objects in them.
void SceneManager::VisitAllObjects(bool includeInactive, const std::function<bool(SceneObject*)>& visit) {
    EngineState& s = State();
    auto walk = [&](Scene* scene) {
        for (std::size_t i = 0; i < scene->roots_.size(); ++i) {
            SceneObject* r = scene->roots_[i].get();
            bool go = r->VisitHierarchy(
                includeInactive, [&](const SceneObject* o) { return visit(const_cast<SceneObject*>(o)); });
            if (!go) return false;
        }
        return true;
    };
    for (std::size_t i = 0; i < s.scenes.size(); ++i)
        if (s.scenes[i]->loaded_ && !walk(s.scenes[i].get())) return;
    walk(s.persistent.get());
}

bool SceneManager::IsComponentEnabled(const Component* c) {
    if (!c || c->destroyed() || !c->gameObject() || !c->gameObject()->activeInHierarchy()) return false;
    if (c->isBehaviour()) return static_cast<const Behaviour*>(c)->enabled();
    return true;
}

// Does nothing for an object that is already persistent or sits in no list. The refresh comes last
// because it reads the new scene's loaded_ flag.
void SceneManager::MoveToPersistent(SceneObject* root) {
    EngineState& s = State();
    if (root->scene() == s.persistent.get()) return;
    std::unique_ptr<SceneObject> owned = root->DetachFromParent();
    if (!owned) return;
    s.persistent->roots_.push_back(std::move(owned));
    root->SetSceneRecursive(s.persistent.get());
    root->RefreshActiveInHierarchy();
}

// ---------------------------------------------------------------------------------------------------------

Scene* EngineState::BuildSceneNamed(const std::string& name, int buildIndex, LoadSceneMode mode) {
    if (mode == LoadSceneMode::Single) {
        // The pointers are copied out first because UnloadNow erases from scenes. One that has
        // gone before its turn is not found there and is skipped.
        std::vector<Scene*> old;
        for (const auto& sc : scenes)
            old.push_back(sc.get());
        for (Scene* sc : old)
            UnloadNow(sc);
    }
    auto scene = std::make_unique<Scene>(name, buildIndex, nextSceneHandle++);
    Scene* raw = scene.get();
    // Listed but not yet loaded_, which is what keeps root objects asleep below.
    // SceneObject::Create without a parent uses the active scene, which may be another one;
    // CreateObject on raw does not.
    scenes.push_back(std::move(scene));
    auto it = builders.find(name);
    if (it != builders.end()) {
        // Objects stay asleep while the builder wires them; they wake together once it is done.
        it->second(*raw);
    } else {
        Debug::LogWarning("Scene '" + name + "' has no builder; it loads empty");
    }
    // The flag and the active scene are set before the wake-up: roots would stay inactive without
    // the first, and parentless objects created by waking code go to the second.
    raw->loaded_ = true;
    if (mode == LoadSceneMode::Single || !active) active = raw;
    // Wake the roots from a copy: a root may leave the scene while it wakes (a persistent singleton).
    std::vector<std::pair<SceneObject*, std::shared_ptr<ObjectLife>>> roots;
    roots.reserve(raw->roots_.size());
    for (const auto& r : raw->roots_)
        roots.emplace_back(r.get(), r->life());
    // Waking one root may destroy a later one; its shared life record can still be read then.
    for (auto& [root, life] : roots)
        if (life->target) root->RefreshActiveInHierarchy();
    auto listeners = sceneLoaded;
    for (auto& f : listeners)
        f(raw, mode);
    return raw;
}

void EngineState::UnloadNow(Scene* scene) {
    auto it = std::find_if(scenes.begin(), scenes.end(), [&](const auto& p) { return p.get() == scene; });
    if (it == scenes.end()) return;
    // Works from the back and looks at the list afresh each time, since destroying a root may
    // remove or add others. The check after DestroyNow takes out a root that stayed put, so the
    // loop cannot spin on it.
    while (!scene->roots_.empty()) {
        SceneObject* root = scene->roots_.back().get();
        DestroyNow(root);
        if (!scene->roots_.empty() && scene->roots_.back().get() == root) {
            // Something kept it from being destroyed (it is being destroyed further up the stack).
            State().Bury(std::move(scene->roots_.back()));
            scene->roots_.pop_back();
        }
    }
    // Cleared before the listeners run, so lookups by name no longer return this scene although it
    // is still listed.
    scene->loaded_ = false;
    auto listeners = sceneUnloaded;
    for (auto& f : listeners)
        f(scene);
    // Found again because listeners may have changed the vector and invalidated the first
    // iterator.
    it = std::find_if(scenes.begin(), scenes.end(), [&](const auto& p) { return p.get() == scene; });
    std::unique_ptr<Scene> owned = std::move(*it);
    scenes.erase(it);
    if (active == scene) active = scenes.empty() ? nullptr : scenes.front().get();
    for (auto& op : sceneOps)
        if (op.target == scene) op.target = nullptr;
    // Parked instead of deleted, so callers up the stack can still read their Scene pointers.
    retiredScenes.push_back(std::move(owned));
}

// Runs due requests in the order they were made. The queue is swapped out first, so requests made
// by builders, listeners or callbacks do not change the vector being walked.
void EngineState::ProcessSceneOps() {
    if (sceneOps.empty()) return;
    std::vector<SceneOp> pending;
    pending.swap(sceneOps);
    std::vector<SceneOp> kept;
    for (auto& op : pending) {
        // A request made in frame 10 is kept while time.frame is 10 and is due from 11 on.
        if (op.requestFrame >= time.frame) {
            kept.push_back(op);
            continue;
        }
        if (op.load) {
            if (!op.op->allowSceneActivation) {
                op.op->progress_ = 0.9f;
                kept.push_back(op);
                continue;
            }
            op.op->scene_ = BuildSceneNamed(op.name, op.buildIndex, op.mode);
        } else {
            // The target is null when something else unloaded the scene first; the operation still
            // completes.
            if (op.target) {
                if (scenes.size() <= 1) {
                    Debug::LogWarning("Unloading the last loaded scene '" + op.name + "'");
                }
                UnloadNow(op.target);
            }
        }
        op.op->done_ = true;
        op.op->progress_ = 1.0f;
        auto callbacks = std::move(op.op->callbacks_);
        op.op->callbacks_.clear();
        for (auto& cb : callbacks)
            cb(*op.op);
    }
    // Older kept requests go ahead of those added during this call.
    kept.insert(kept.end(), sceneOps.begin(), sceneOps.end());
    sceneOps.swap(kept);
}

} // namespace engine
