#pragma once
// Delivering a physics callback to the components of the objects on one side of a pair, as the 2D
// world and the 3D layer both do: first the collider's object, then its body's object when that is
// another one. Stops on an object that is destroyed or deactivated by an earlier receiver.
#include <cstddef>

#include "engine/core/SceneObject.h"

namespace engine::physics_detail {

template <class F> void SendToObject(SceneObject* o, F&& call) {
    if (!o || o->destroyed() || !o->activeInHierarchy()) return;
    for (std::size_t i = 0; i < o->components().size(); ++i) {
        Component* c = o->components()[i].get();
        if (!c || c->destroyed()) continue;
        call(c);
        if (o->destroyed() || !o->activeInHierarchy()) break;
    }
}

// `bodyObject` may be null (no body) or the collider's own object.
template <class F>
void SendToColliderAndBody(SceneObject* colliderObject, SceneObject* bodyObject, F&& call) {
    SendToObject(colliderObject, call);
    if (bodyObject && bodyObject != colliderObject) SendToObject(bodyObject, call);
}

} // namespace engine::physics_detail
