#pragma once
// Base of the 3D colliders. A collider belongs to the closest Rigidbody on its object or ancestors.
// OnTriggerEnter(other) goes to the components of both objects (and of their bodies' objects) when a
// pair starts to overlap in which at least one collider is a trigger and at least one has a body.
#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"
#include "engine/physics/Physics.h"

namespace engine {

class PhysicsWorld3D;
class Rigidbody;

class Collider : public Behaviour {
public:
    Collider() = default;
    Collider(const Collider& other);
    ~Collider() override;

    bool isTrigger() const { return isTrigger_; }
    void setIsTrigger(bool trigger) { isTrigger_ = trigger; }
    Rigidbody* attachedRigidbody() const;
    // World-space box around the shape.
    virtual Bounds bounds() const = 0;
    // Where the ray enters this collider within maxDistance (not when it starts inside).
    bool Raycast(Vector3 origin, Vector3 direction, RaycastHit& hit, float maxDistance) const;

    void OnEnable() override;
    void OnDisable() override;

    // World-space shape, as the transform places it now.
    struct Sphere {
        Vector3 center;
        float radius;
    };
    struct Box {
        Vector3 center;
        Vector3 axis[3]; // unit axes
        Vector3 half;    // half extents along them
    };

protected:
    friend class PhysicsWorld3D;
    virtual bool isSphere() const = 0;
    virtual Sphere WorldSphere() const { return {}; }
    virtual Box WorldBox() const { return {}; }

private:
    bool isTrigger_ = false;
    struct Slot {
        Slot() = default;
        Slot(const Slot&) {}
        Slot& operator=(const Slot&) { return *this; }
        bool registered = false;
        int index = -1;
    } slot_;
};

} // namespace engine
