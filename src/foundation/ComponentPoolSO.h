#pragma once
// A pool of components whose idle members are parked, deactivated, under a root object of the pool's
// own. The root is made on first need, named after the pool, and hangs under the parent set with
// SetParent (the scene's top level when none). Every move keeps the moved object's world position.
#include <type_traits>

#include "engine/core/Component.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "foundation/PoolSO.h"

namespace Korvu::Pool {

template <class T> class ComponentPoolSO : public PoolSO<T> {
    static_assert(std::is_base_of_v<engine::Component, T>);

public:
    using PoolSO<T>::Request;
    using PoolSO<T>::Return;

    void SetParent(engine::Transform* t) {
        _parent = t;
        engine::Transform* root = PoolRoot();
        if (root) root->SetParent(_parent.get(), true);
    }

    T* Create() override {
        T* member = PoolSO<T>::Create();
        if (!member) return nullptr;
        member->transform()->SetParent(PoolRoot(), true);
        member->gameObject()->SetActive(false);
        return member;
    }

    T* Request() override {
        T* member = PoolSO<T>::Request();
        if (member) member->gameObject()->SetActive(true);
        return member;
    }

    void Return(T* member) override {
        if (engine::IsNone(member)) return;
        member->transform()->SetParent(PoolRoot(), true);
        member->gameObject()->SetActive(false);
        PoolSO<T>::Return(member);
    }

    // Lets go of the idle members and destroys the root with everything still under it.
    void OnDisable() override {
        PoolSO<T>::OnDisable();
        if (_poolRoot) {
            engine::Object::Destroy(_poolRoot->gameObject());
            // The destroy lands at the end of the frame; forget the root now so that a use before then
            // makes a fresh one instead of parking members on an object about to go.
            _poolRoot = nullptr;
        }
    }

    // The root of the idle members, made (under the parent) when there is none or it was destroyed.
    engine::Transform* PoolRoot() {
        if (!_poolRoot) {
            engine::SceneObject* root = engine::SceneObject::Create(this->name());
            _poolRoot = root->transform();
            root->SetParent(_parent ? _parent->gameObject() : nullptr, true);
        }
        return _poolRoot.get();
    }

protected:
    engine::Ref<engine::Transform> _poolRoot;
    engine::Ref<engine::Transform> _parent;
};

} // namespace Korvu::Pool
