/*
 * Keeps engine objects, the handles to them and their destruction in step. An object and its
 * handles share one ObjectLife record, and clearing its target makes the handles read none while
 * the object may still be in memory. Destroy only queues that record, whereas DestroyImmediate
 * goes through DestroyNow, which picks a path for scene objects, components or other objects. The
 * tree and component paths disable first, call OnDestroy next and retire last, checking liveness
 * again after callbacks because these may destroy things themselves.
 */
#include "engine/core/Object.h"

#include <unordered_map>
#include <unordered_set>

#include "engine/core/Behaviour.h"
#include "engine/core/Debug.h"
#include "engine/core/EngineState.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"

namespace engine {

namespace detail {
namespace {
CloneContext* g_clone = nullptr;
}
CloneContext* CurrentCloneContext() {
    return g_clone;
}
void SetCloneContext(CloneContext* ctx) {
    g_clone = ctx;
}
} // namespace detail

namespace {
int g_nextInstanceId = 1;
std::size_t g_liveObjects = 0;
} // namespace

std::size_t Object::LiveCount() {
    return g_liveObjects;
}

Object::Object() : Object(std::string()) {}

Object::Object(std::string name)
    : name_(std::move(name)), instanceId_(g_nextInstanceId++), life_(std::make_shared<ObjectLife>()) {
    life_->target = this;
    ++g_liveObjects;
}

// The copy gets its own life record, so destroying either object leaves handles to the other
// intact.
Object::Object(const Object& other)
    : name_(other.name_), instanceId_(g_nextInstanceId++), life_(std::make_shared<ObjectLife>()) {
    life_->target = this;
    ++g_liveObjects;
}

Object::~Object() {
    // Handles may outlive the object because they share the record, so clearing the target is what
    // keeps object() from returning a freed pointer.
    life_->target = nullptr;
    --g_liveObjects;
}

void Object::MarkDestroyedForEngine() {
    life_->target = nullptr;
}

// ---------------------------------------------------------------------------------------------------------
RefBase::RefBase(Object* obj) {
    Reset(obj);
}

RefBase::RefBase(const RefBase& other) : target_(other.target_), life_(other.life_) {
    RegisterWithClone();
}

RefBase::RefBase(RefBase&& other) noexcept : target_(other.target_), life_(std::move(other.life_)) {
    other.target_ = nullptr;
    // The clone context stores handle addresses, so the new handle registers itself; the
    // moved-from one is erased by its own destructor.
    RegisterWithClone();
}

RefBase& RefBase::operator=(const RefBase& other) {
    target_ = other.target_;
    life_ = other.life_;
    return *this;
}

RefBase& RefBase::operator=(RefBase&& other) noexcept {
    target_ = other.target_;
    life_ = std::move(other.life_);
    other.target_ = nullptr;
    return *this;
}

RefBase::~RefBase() {
    // Without this the context would keep the address of a dead handle.
    if (auto* ctx = detail::CurrentCloneContext()) ctx->refs.erase(this);
}

void RefBase::Reset(Object* obj) {
    if (obj && !obj->destroyed()) {
        target_ = obj;
        life_ = obj->life();
    } else {
        target_ = nullptr;
        life_.reset();
    }
}

void RefBase::RegisterWithClone() {
    if (auto* ctx = detail::CurrentCloneContext()) ctx->refs.insert(this);
}

// ---------------------------------------------------------------------------------------------------------
namespace {

// Delivers OnDisable to everything enabled in the subtree, then OnDestroy to everything that woke, then
// retires the objects so that handles read none.
void CollectTree(SceneObject* o, std::vector<SceneObject*>& out) {
    // Parents come before their children: if A holds B and C, and B holds D, the order is A, B, D,
    // C.
    out.push_back(o);
    for (const auto& c : o->children())
        CollectTree(c.get(), out);
}

void RetireComponent(Component* c) {
    EngineState& s = State();
    if (auto* b = dynamic_cast<Behaviour*>(c)) {
        s.routines.StopAllFor(b);
        b->CancelInvoke();
    }
    s.NotifyDestroyed(c);
}

} // namespace

void DestroyNow(Object* obj);

void DestroyComponentNow(Component* c) {
    if (IsNone(c)) return;
    // A Transform with no scene object, or whose scene object is already destroyed, passes this
    // check.
    if (dynamic_cast<Transform*>(c) && c->gameObject() && !c->gameObject()->destroyed()) {
        Debug::LogError("Cannot destroy the Transform of '" + c->gameObject()->name() +
                        "': destroy the scene object instead");
        return;
    }
    DeactivateComponent(c);
    if (c->awoken()) c->OnDestroy();
    // OnDestroy may have destroyed this same component in a nested call, which has then done the
    // rest.
    if (c->destroyed()) return;
    RetireComponent(c);
    SceneObject* owner = c->gameObject();
    if (owner) owner->RemoveComponent(c);
}

void DestroySceneObjectNow(SceneObject* root) {
    if (IsNone(root)) return;
    std::vector<SceneObject*> tree;
    CollectTree(root, tree);
    // Callbacks below can destroy parts of this tree, so liveness is read from these records
    // instead of through the raw pointers. lives[i] belongs to tree[i].
    std::vector<std::shared_ptr<ObjectLife>> lives;
    lives.reserve(tree.size());
    for (SceneObject* o : tree) {
        o->BeginDestroy();
        lives.push_back(o->life());
    }
    // Disable: the root's subtree goes inactive first.
    root->DeactivateForDestroy();
    // OnDestroy, parent first.
    for (std::size_t i = 0; i < tree.size(); ++i) {
        if (!lives[i]->target) continue;
        SceneObject* o = tree[i];
        // Indexed, with the size read each turn, because OnDestroy may change the component list
        // and invalidate iterators.
        for (std::size_t k = 0; k < o->components().size(); ++k) {
            Component* c = o->components()[k].get();
            if (c->destroyed()) continue;
            if (c->awoken()) c->OnDestroy();
        }
    }
    // Retiring waits for its own pass, so OnDestroy has been offered to the whole tree before this
    // function retires its first component.
    for (std::size_t i = 0; i < tree.size(); ++i) {
        if (!lives[i]->target) continue;
        SceneObject* o = tree[i];
        for (const auto& c : o->components())
            if (!c->destroyed()) RetireComponent(c.get());
        State().NotifyDestroyed(o);
    }
    // CollectTree puts the root first, so lives[0] is the root's record; once its target is null,
    // root must not be touched.
    if (!lives[0]->target) return;
    std::unique_ptr<SceneObject> owned = root->DetachFromParent();
    root->MarkTreeDestroyed();
    if (owned) State().Bury(std::move(owned));
}

void DestroyNow(Object* obj) {
    if (IsNone(obj)) return;
    if (auto* so = dynamic_cast<SceneObject*>(obj)) {
        DestroySceneObjectNow(so);
    } else if (auto* c = dynamic_cast<Component*>(obj)) {
        DestroyComponentNow(c);
    } else {
        State().NotifyDestroyed(obj);
        obj->MarkDestroyedForEngine();
    }
}

void Object::Destroy(Object* obj, float delay) {
    if (IsNone(obj)) return;
    EngineState& s = State();
    if (auto* c = dynamic_cast<Transform*>(obj)) {
        Debug::LogError("Cannot destroy the Transform of '" +
                        (c->gameObject() ? c->gameObject()->name() : "") +
                        "': destroy the scene object instead");
        return;
    }
    if (delay > 0.0f) {
        // The deadline is in scaled time, counted from now. Queuing the record instead of the
        // pointer lets an earlier destruction show as a null target.
        s.delayedDestroys.push_back({obj->life(), s.time.scaled + SecondsToTicks(delay)});
    } else {
        s.destroyQueue.push_back(obj->life());
    }
}

void Object::DestroyImmediate(Object* obj) {
    DestroyNow(obj);
}

void Object::DontDestroyOnLoad(Object* obj) {
    if (IsNone(obj)) return;
    SceneObject* so = dynamic_cast<SceneObject*>(obj);
    // A component stands for its scene object; objects of other kinds are ignored without a
    // message.
    if (!so)
        if (auto* c = dynamic_cast<Component*>(obj)) so = c->gameObject();
    if (!so) return;
    if (so->parent()) {
        Debug::LogWarning("DontDestroyOnLoad only works for root objects: '" + so->name() + "' has a parent");
        return;
    }
    SceneManager::MoveToPersistent(so);
}

} // namespace engine
