#pragma once
// Base of the scene-wide services: one registered instance per concrete class, reached through I().
//
//   class DataManager : public Singleton<DataManager> { ENGINE_COMPONENT(DataManager) ... };
//   DataManager::I()->Save();
//
// The first instance to wake registers (and, when marked persistent, moves to the persistent scene);
// later instances of the same class destroy their whole scene object when they wake.
#include "engine/core/Behaviour.h"
#include "engine/core/Engine.h"
#include "engine/core/Object.h"
#include "engine/core/SceneObject.h"

template <class T> class Singleton : public engine::Behaviour {
public:
    // The registered instance. When none is registered (or it was destroyed), looks for an active one in
    // the loaded scenes and keeps what it finds; finding nothing leaves it none, so the next read looks
    // again.
    static T* I() {
        if (T* current = m_Instance.get()) return current;
        if (!engine::Engine::Current()) return nullptr;
        m_Instance = engine::FindObjectOfType<T>();
        return m_Instance.get();
    }

    bool isPersistent() const { return _isPersistent; }
    // Scene data: set while the scene is built, before the component wakes.
    void setPersistent(bool persistent) { _isPersistent = persistent; }

protected:
    Singleton() = default;
    // A copy is a new candidate: it has not registered, whatever the original did.
    Singleton(const Singleton& other) : engine::Behaviour(other), _isPersistent(other._isPersistent) {}

    // Registration. Overrides call the base first.
    void Awake() override {
        T* self = static_cast<T*>(this);
        if (!m_Instance) {
            m_Instance = self;
            CompleteRegistration();
        } else if (m_Instance.get() != self) {
            engine::Object::Destroy(gameObject());
        } else if (!registrationDone_) {
            // I() found this instance before it woke: finish what registration does now, so the
            // instance in use is persistent when asked and has run its hook exactly once.
            CompleteRegistration();
        }
    }

    void OnDestroy() override {
        if (m_Instance.get() == static_cast<T*>(this)) m_Instance = nullptr;
    }

    // Runs once on the instance that registers, after it has been made persistent (when asked).
    virtual void OnRegisterInstance() {}

    bool _isPersistent = false;
    static inline engine::Ref<T> m_Instance;

private:
    void CompleteRegistration() {
        registrationDone_ = true;
        if (_isPersistent) engine::Object::DontDestroyOnLoad(gameObject());
        OnRegisterInstance();
    }

    bool registrationDone_ = false;
};
