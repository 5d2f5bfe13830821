#pragma once
// Base of everything the engine hands out by reference (scene objects, components, data assets), and the
// handle type that reads as none once its target is destroyed.
#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

namespace engine {

class Object;
class SceneObject;

// Shared by an object and every handle to it; `target` becomes null when the object is destroyed.
struct ObjectLife {
    Object* target = nullptr;
};

class Object {
public:
    Object();
    explicit Object(std::string name);
    // Copying gives a new identity (id, life); handles to the original keep pointing at the original.
    Object(const Object& other);
    Object& operator=(const Object&) = delete;
    virtual ~Object();

    int GetInstanceID() const { return instanceId_; }
    int GetHashCode() const { return instanceId_; }
    const std::string& name() const { return name_; }
    void setName(std::string name) { name_ = std::move(name); }
    // True once the object has been destroyed (handles to it read as none).
    bool destroyed() const { return life_->target == nullptr; }
    const std::shared_ptr<ObjectLife>& life() const { return life_; }

    // Type name for logs ("SceneObject", a component's class name, a data asset's type).
    virtual std::string_view TypeName() const { return "Object"; }

    // Destroys at the end of the current frame (or after `delay` seconds of scaled time).
    static void Destroy(Object* obj, float delay = 0.0f);
    // Destroys now: callbacks run, handles read none at once; memory is released at the end of the frame.
    static void DestroyImmediate(Object* obj);
    // Moves a root scene object (or a component's object) into the persistent scene.
    static void DontDestroyOnLoad(Object* obj);

    // Objects in memory (scene objects, components, data assets, templates), destroyed ones not yet freed
    // included: a long run that keeps growing this leaks.
    static std::size_t LiveCount();

    // Engine use: makes handles read none.
    void MarkDestroyedForEngine();

private:
    std::string name_;
    int instanceId_;
    std::shared_ptr<ObjectLife> life_;
};

// Handles copied while an object tree is being instantiated register here, so that references into the
// copied tree can be pointed at the copies afterwards.
class RefBase {
public:
    RefBase() = default;
    explicit RefBase(Object* obj);
    RefBase(const RefBase& other);
    RefBase(RefBase&& other) noexcept;
    RefBase& operator=(const RefBase& other);
    RefBase& operator=(RefBase&& other) noexcept;
    ~RefBase();

    Object* object() const { return life_ && life_->target ? target_ : nullptr; }
    explicit operator bool() const { return object() != nullptr; }
    // Points the handle at another object (used by instantiation's remapping).
    void Reset(Object* obj);

private:
    void RegisterWithClone();
    Object* target_ = nullptr;
    std::shared_ptr<ObjectLife> life_;
};

// A handle to an engine object. Reads as null once the object is destroyed.
template <class T> class Ref : public RefBase {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* obj) : RefBase(obj) {}
    T* get() const { return static_cast<T*>(object()); }
    T* operator->() const { return get(); }
    T& operator*() const { return *get(); }
    operator T*() const { return get(); }
    explicit operator bool() const { return get() != nullptr; }
    Ref& operator=(T* obj) {
        Reset(obj);
        return *this;
    }
    // Comparisons go through the pointer conversion, so a destroyed target compares equal to null.
};

// True when the pointer is null or its object has been destroyed.
inline bool IsNone(const Object* obj) {
    return obj == nullptr || obj->destroyed();
}

namespace detail {
// Active while an object tree is being copied; see Instantiate.
struct CloneContext;
CloneContext* CurrentCloneContext();
} // namespace detail

} // namespace engine
