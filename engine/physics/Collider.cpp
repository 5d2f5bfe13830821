/*
 * Ties 3D colliders to the physics world and tests single rays against them. Enabling adds the
 * collider to the world; disabling or destroying removes it. Raycast works from the world shape
 * the subclass gives at that moment, and does not ask the world.
 */
#include "engine/physics/Collider.h"

#include <cmath>

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/PhysicsWorld3D.h"
#include "engine/physics/Rigidbody.h"

namespace engine {

// slot_ is left at its defaults: the copy is not in the world's list until its own OnEnable.
Collider::Collider(const Collider& other) : Behaviour(other), isTrigger_(other.isTrigger_) {}

Collider::~Collider() {
    // Instance() may be null, in which case there is no list to leave.
    if (slot_.registered)
        if (PhysicsWorld3D* w = PhysicsWorld3D::Instance()) w->Remove(this);
}

void Collider::OnEnable() {
    if (PhysicsWorld3D* w = PhysicsWorld3D::Require()) w->Add(this);
}

void Collider::OnDisable() {
    if (PhysicsWorld3D* w = PhysicsWorld3D::Instance()) w->Remove(this);
}

Rigidbody* Collider::attachedRigidbody() const {
    // Starts at the collider's own object, so a body there wins over one on an ancestor.
    for (const SceneObject* o = gameObject(); o; o = o->parent())
        if (Rigidbody* rb = o->GetComponent<Rigidbody>()) return rb;
    return nullptr;
}

bool Collider::Raycast(Vector3 origin, Vector3 direction, RaycastHit& hit, float maxDistance) const {
    Vector3 d = direction.normalized();
    // Written as a negation so that a NaN distance is refused too.
    if (d == Vector3{} || !(maxDistance >= 0.0f)) return false;
    float t = 0.0f;
    Vector3 normal;
    if (isSphere()) {
        Sphere s = WorldSphere();
        Vector3 m = origin - s.center;
        float b = Vector3::Dot(m, d);
        float c = Vector3::Dot(m, m) - s.radius * s.radius;
        if (c <= 0.0f) return false; // starts inside
        if (b > 0.0f) return false;  // points away
        // Solves the ray against the sphere; a negative value is a miss. From 5 units before the
        // centre of a unit sphere, heading for it, b is -5, c is 24 and disc is 1, so the smaller
        // root gives t = 4.
        float disc = b * b - c;
        if (disc < 0.0f) return false;
        t = -b - std::sqrt(disc);
        normal = ((origin + d * t) - s.center).normalized();
    } else {
        Box box = WorldBox();
        Vector3 rel = origin - box.center;
        float h[3] = {box.half.x, box.half.y, box.half.z};
        float tmin = -Physics::kInfinity, tmax = Physics::kInfinity;
        int axis = -1;
        float sign = 1.0f;
        for (int i = 0; i < 3; ++i) {
            float o = Vector3::Dot(rel, box.axis[i]);
            float dd = Vector3::Dot(d, box.axis[i]);
            // The ray runs along this pair of faces: dividing would blow up, and it can only hit
            // if it already lies between them.
            if (std::fabs(dd) < 1e-8f) {
                if (std::fabs(o) > h[i]) return false;
                continue;
            }
            // Distances to the two faces across this axis. With h 1, o -5 and dd 1 they are 4 and
            // 6, and the normal points against the axis; coming from the other side they swap and
            // so does the sign.
            float t1 = (-h[i] - o) / dd, t2 = (h[i] - o) / dd;
            float s = -1.0f;
            if (t1 > t2) {
                std::swap(t1, t2);
                s = 1.0f;
            }
            // The ray is inside the box only once it has passed the last entry face, so the
            // largest entry distance wins and names the normal's axis.
            if (t1 > tmin) {
                tmin = t1;
                axis = i;
                sign = s;
            }
            tmax = std::min(tmax, t2);
            if (tmin > tmax) return false;
        }
        if (axis < 0 || tmin < 0.0f) return false; // starts inside, or the box is behind
        t = tmin;
        normal = box.axis[axis] * sign;
    }
    // hit is written only after this test, so a miss leaves the caller's value as it was.
    if (t > maxDistance) return false;
    hit.collider = const_cast<Collider*>(this);
    hit.rigidbody = attachedRigidbody();
    hit.transform = transform();
    hit.point = origin + d * t;
    hit.normal = normal;
    hit.distance = t;
    return true;
}

} // namespace engine
