#pragma once
// Scene-object helpers.
#include "engine/core/SceneObject.h"

class SceneObjectUtils {
public:
    SceneObjectUtils() = delete;
    // The object's component of type T, or a new one when it has none (none for no object).
    template <class T> static T* GetOrAddComponent(engine::SceneObject* obj) {
        if (engine::IsNone(obj)) return nullptr;
        if (T* t = obj->GetComponent<T>()) return t;
        return obj->AddComponent<T>();
    }
};
