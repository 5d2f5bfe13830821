#pragma once
// Components live on scene objects and receive the lifecycle callbacks of the frame loop.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Object.h"

namespace engine {

class SceneObject;
class Transform;
struct Collision2D;
class Collider2D;
class Collider;
struct PointerEventData;

// Every concrete component class states its name and how it is copied (Instantiate copies every
// component of the tree). Put ENGINE_COMPONENT(ClassName) in the class body. The name is also there
// without an instance, as T::ClassTypeName(), for look-ups keyed by a class.
#define ENGINE_COMPONENT(T)                                                                                  \
public:                                                                                                      \
    static constexpr std::string_view ClassTypeName() {                                                      \
        return #T;                                                                                           \
    }                                                                                                        \
    std::string_view TypeName() const override {                                                             \
        return #T;                                                                                           \
    }                                                                                                        \
    std::unique_ptr<::engine::Component> Clone() const override {                                            \
        return std::make_unique<T>(*this);                                                                   \
    }                                                                                                        \
                                                                                                             \
private:

class Component : public Object {
public:
    Component() = default;
    Component(const Component& other);
    ~Component() override;

    SceneObject* gameObject() const { return owner_; }
    Transform* transform() const;
    const std::string& tag() const;
    bool CompareTag(std::string_view tag) const;

    template <class T> T* GetComponent() const;
    template <class T> T* GetComponentInChildren(bool includeInactive = false) const;
    template <class T> T* GetComponentInParent(bool includeInactive = false) const;

    virtual std::unique_ptr<Component> Clone() const = 0;

    // Lifecycle. Awake once when the object is first active; OnEnable each time the component becomes
    // enabled and active; Start once before its first FixedUpdate/Update; OnDisable; OnDestroy.
    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void FixedUpdate() {}
    virtual void Update() {}
    virtual void LateUpdate() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    // Application events (delivered to every live component of an active object).
    virtual void OnApplicationPause(bool /*paused*/) {}
    virtual void OnApplicationFocus(bool /*focused*/) {}
    virtual void OnApplicationQuit() {}
    // Editor-time validation of a component's settings; the running game never calls it (tools and tests do).
    virtual void OnValidate() {}
    // 2D physics.
    virtual void OnCollisionEnter2D(const Collision2D& /*c*/) {}
    virtual void OnCollisionStay2D(const Collision2D& /*c*/) {}
    virtual void OnCollisionExit2D(const Collision2D& /*c*/) {}
    virtual void OnTriggerEnter2D(Collider2D* /*other*/) {}
    virtual void OnTriggerStay2D(Collider2D* /*other*/) {}
    virtual void OnTriggerExit2D(Collider2D* /*other*/) {}
    // 3D physics.
    virtual void OnTriggerEnter(Collider* /*other*/) {}
    // Pointer events from the UI event system.
    virtual void OnPointerDown(const PointerEventData& /*e*/) {}
    virtual void OnPointerUp(const PointerEventData& /*e*/) {}
    virtual void OnPointerClick(const PointerEventData& /*e*/) {}

    // Behaviours can be switched off; plain components are always enabled.
    virtual bool isBehaviour() const { return false; }
    bool awoken() const { return awoken_; }
    bool started() const { return started_; }
    bool wantsFrameCallbacks() const { return frameCallbacks_; }
    // What the UI layout knows this component to be (its class never changes, so the layout looks it up
    // once): 0 until then.
    unsigned uiKinds() const { return uiKinds_; }
    void setUiKinds(unsigned kinds) const { uiKinds_ = kinds; }

protected:
    // Components that never use FixedUpdate/Update/LateUpdate (colliders, renderers, pooled drops'
    // helpers) call this in their constructor to stay out of the per-frame lists.
    void DisableFrameCallbacks() { frameCallbacks_ = false; }

private:
    friend class SceneObject;
    friend struct TreeCloner;
    friend class Engine;
    friend class EngineState;
    friend void ActivateComponent(Component*);
    friend void DeactivateComponent(Component*);
    friend class Behaviour;
    SceneObject* owner_ = nullptr;
    bool awoken_ = false;
    bool started_ = false;
    bool enabledCalled_ = false; // OnEnable delivered and OnDisable not yet
    bool startQueued_ = false;
    bool frameCallbacks_ = true;
    int updateSlot_ = -1; // index in the engine's update list while enabled
    mutable unsigned uiKinds_ = 0;
};

} // namespace engine
