#pragma once
// What a 2D collision callback receives. Seen from the object being called: `collider` is the incoming
// (other) collider, `otherCollider` is this object's own one.
#include <span>
#include <vector>

#include "engine/core/Math.h"

namespace engine {

class Collider2D;
class Rigidbody2D;
class SceneObject;
class Transform;

struct ContactPoint2D {
    Vector2 point;           // world position of the contact
    Vector2 normal;          // unit normal pointing from `collider` toward `otherCollider`
    float separation = 0.0f; // negative while the shapes overlap (world units)
    float normalImpulse = 0.0f;
    float tangentImpulse = 0.0f;
    Vector2 relativeVelocity;       // velocity of `collider`'s body minus `otherCollider`'s, at the contact
    Collider2D* collider = nullptr; // the incoming collider
    Collider2D* otherCollider = nullptr; // this object's collider
    Rigidbody2D* rigidbody = nullptr;
    Rigidbody2D* otherRigidbody = nullptr;
};

class Collision2D {
public:
    Collider2D* collider = nullptr;      // the incoming collider
    Collider2D* otherCollider = nullptr; // this object's collider
    Rigidbody2D* rigidbody = nullptr;    // the incoming collider's body (none for a static collider)
    Rigidbody2D* otherRigidbody = nullptr;
    SceneObject* gameObject = nullptr; // the incoming collider's object
    Transform* transform = nullptr;

    // The contact points of this pair in the step that reported it (none on exit). Read them inside the
    // callback: they are gathered from the physics world on first use.
    int contactCount() const;
    ContactPoint2D GetContact(int index) const;
    // Copies up to results.size() points; returns how many were copied.
    int GetContacts(std::span<ContactPoint2D> results) const;
    const std::vector<ContactPoint2D>& contacts() const;
    // Linear velocity of the incoming body minus this one's (world units per second).
    Vector2 relativeVelocity() const;

private:
    friend class PhysicsWorld2D;
    void Gather() const;
    bool exit_ = false;
    mutable bool gathered_ = false;
    mutable std::vector<ContactPoint2D> points_;
};

} // namespace engine
