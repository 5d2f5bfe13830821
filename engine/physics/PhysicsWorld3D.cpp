/*
 * Moves the registered bodies once per physics step, then looks for trigger pairs that have begun
 * to overlap and tells both sides. Bodies and colliders sit in unordered arrays, and each one
 * stores its own index, which the Add and Remove methods must keep true. The set of overlapping
 * pairs carries over from step to step, so a lasting overlap is reported once. Raycast walks the
 * same collider array and changes nothing in the world.
 */
#include "engine/physics/PhysicsWorld3D.h"
#include "engine/physics/PhysicsCallbacks.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Debug.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"

namespace engine {

namespace {

PhysicsWorld3D* g_world3d = nullptr;

// The smaller id goes in the high half, so a pair has one key whichever collider comes first.
// Remove takes the halves apart again to find a collider's pairs.
uint64_t Key(const Collider* a, const Collider* b) {
    auto ia = static_cast<uint32_t>(a->GetInstanceID());
    auto ib = static_cast<uint32_t>(b->GetInstanceID());
    if (ia > ib) std::swap(ia, ib);
    return (static_cast<uint64_t>(ia) << 32) | ib;
}

float At(Vector3 v, int i) {
    return i == 0 ? v.x : (i == 1 ? v.y : v.z);
}

// Comparing squares saves a square root; spheres that just touch count as overlapping.
bool SphereSphere(const Collider::Sphere& a, const Collider::Sphere& b) {
    float r = a.radius + b.radius;
    return (a.center - b.center).sqrMagnitude() <= r * r;
}

bool SphereBox(const Collider::Sphere& s, const Collider::Box& b) {
    Vector3 d = s.center - b.center;
    Vector3 q = b.center;
    // Clamping the offset along each box axis gives the box point nearest the sphere's centre.
    // With a box of half size 1 at the origin and a sphere of radius 2 at x = 3, the offset 3 is
    // clamped to 1, the gap is 2, and 4 <= 4 counts as a touch.
    for (int i = 0; i < 3; ++i) {
        float h = At(b.half, i);
        q += b.axis[i] * std::clamp(Vector3::Dot(d, b.axis[i]), -h, h);
    }
    return (s.center - q).sqrMagnitude() <= s.radius * s.radius;
}

// Separating axis test of two oriented boxes (the three axes of each and their nine cross products).
bool BoxBox(const Collider::Box& a, const Collider::Box& b) {
    float R[3][3], AR[3][3];
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j) {
            R[i][j] = Vector3::Dot(a.axis[i], b.axis[j]);
            // When two edges are nearly parallel their cross product is close to zero, and
            // rounding alone could then look like a gap. The small addition widens the reach of
            // the boxes so that it does not.
            AR[i][j] = std::fabs(R[i][j]) + 1e-6f;
        }
    Vector3 tw = b.center - a.center;
    float t[3] = {Vector3::Dot(tw, a.axis[0]), Vector3::Dot(tw, a.axis[1]), Vector3::Dot(tw, a.axis[2])};
    float ha[3] = {a.half.x, a.half.y, a.half.z}, hb[3] = {b.half.x, b.half.y, b.half.z};
    // On an axis of a, the centre distance is set against a's half size plus b's reach along that
    // axis. Two aligned unit cubes reach about 0.5 + 0.5, so centres 1.2 apart are separated and
    // 0.9 apart are not.
    for (int i = 0; i < 3; ++i)
        if (std::fabs(t[i]) > ha[i] + hb[0] * AR[i][0] + hb[1] * AR[i][1] + hb[2] * AR[i][2]) return false;
    for (int j = 0; j < 3; ++j)
        if (std::fabs(t[0] * R[0][j] + t[1] * R[1][j] + t[2] * R[2][j]) >
            ha[0] * AR[0][j] + ha[1] * AR[1][j] + ha[2] * AR[2][j] + hb[j])
            return false;
    // The axis here is a's axis i crossed with b's axis j. It is perpendicular to both, so only
    // the other two half sizes of each box add to the reach.
    for (int i = 0; i < 3; ++i) {
        int i1 = (i + 1) % 3, i2 = (i + 2) % 3;
        for (int j = 0; j < 3; ++j) {
            int j1 = (j + 1) % 3, j2 = (j + 2) % 3;
            float ra = ha[i1] * AR[i2][j] + ha[i2] * AR[i1][j];
            float rb = hb[j1] * AR[i][j2] + hb[j2] * AR[i][j1];
            float d = std::fabs(t[i2] * R[i1][j] - t[i1] * R[i2][j]);
            if (d > ra + rb) return false;
        }
    }
    // No candidate axis separates the boxes, which for convex boxes means that they overlap.
    return true;
}

} // namespace

PhysicsWorld3D::PhysicsWorld3D() {
    g_world3d = this;
}

PhysicsWorld3D::~PhysicsWorld3D() {
    // Clearing the flags makes a later Remove on these objects return early instead of using an
    // index into arrays that are gone.
    for (Rigidbody* rb : bodies_)
        rb->pending_.registered = false;
    for (Collider* c : colliders_)
        c->slot_.registered = false;
    // A newer world may have taken the pointer over, and destroying an older one must leave that
    // in place.
    if (g_world3d == this) g_world3d = nullptr;
}

PhysicsWorld3D* PhysicsWorld3D::Instance() {
    return g_world3d;
}

// Unlike Instance, this turns to the running engine's module when no world is set; it returns null
// only when there is no engine.
PhysicsWorld3D* PhysicsWorld3D::Require() {
    if (g_world3d) return g_world3d;
    Engine* e = Engine::Current();
    if (!e) {
        Debug::LogError("Physics: no engine is running");
        return nullptr;
    }
    return &e->Module<PhysicsWorld3D>();
}

void PhysicsWorld3D::OnPhysicsStep() {
    Step(Time::fixedDeltaTime());
}

void PhysicsWorld3D::Step(float dt) {
    // Bodies go first so that the trigger search sees the poses of this step.
    for (std::size_t i = 0; i < bodies_.size(); ++i)
        bodies_[i]->Integrate(dt, gravity);
    FindTriggers();
}

void PhysicsWorld3D::Add(Rigidbody* rb) {
    if (rb->pending_.registered) return;
    rb->pending_.registered = true;
    rb->pending_.index = static_cast<int>(bodies_.size());
    bodies_.push_back(rb);
}

void PhysicsWorld3D::Remove(Rigidbody* rb) {
    if (!rb->pending_.registered) return;
    std::size_t i = static_cast<std::size_t>(rb->pending_.index);
    // The last body fills the gap, so removal takes constant time but changes the order. If rb is
    // itself the last, it is copied onto itself, which is why its index is set to -1 only
    // afterwards.
    bodies_[i] = bodies_.back();
    bodies_[i]->pending_.index = static_cast<int>(i);
    bodies_.pop_back();
    rb->pending_.registered = false;
    rb->pending_.index = -1;
}

void PhysicsWorld3D::Add(Collider* c) {
    if (c->slot_.registered) return;
    c->slot_.registered = true;
    c->slot_.index = static_cast<int>(colliders_.size());
    colliders_.push_back(c);
}

void PhysicsWorld3D::Remove(Collider* c) {
    if (!c->slot_.registered) return;
    std::size_t i = static_cast<std::size_t>(c->slot_.index);
    colliders_[i] = colliders_.back();
    colliders_[i]->slot_.index = static_cast<int>(i);
    colliders_.pop_back();
    c->slot_.registered = false;
    c->slot_.index = -1;
    // Its pairs end: entering again later reports again.
    auto id = static_cast<uint32_t>(c->GetInstanceID());
    std::erase_if(overlapping_, [id](uint64_t k) {
        return static_cast<uint32_t>(k >> 32) == id || static_cast<uint32_t>(k) == id;
    });
}

void PhysicsWorld3D::FindTriggers() {
    struct Entry {
        Collider* a;
        Collider* b;
    };
    std::vector<Entry> entered;
    // After the swap below, this set still holds the pairs of an earlier step.
    next_.clear();
    for (std::size_t i = 0; i < colliders_.size(); ++i) {
        Collider* a = colliders_[i];
        for (std::size_t j = i + 1; j < colliders_.size(); ++j) {
            Collider* b = colliders_[j];
            // A pair counts only if at least one side is a trigger, at least one has a body, and
            // the two do not share the same body.
            if (!a->isTrigger() && !b->isTrigger()) continue;
            Rigidbody* ra = a->attachedRigidbody();
            Rigidbody* rb = b->attachedRigidbody();
            if (!ra && !rb) continue;
            if (ra && ra == rb) continue;
            bool overlap;
            if (a->isSphere() && b->isSphere())
                overlap = SphereSphere(a->WorldSphere(), b->WorldSphere());
            else if (a->isSphere())
                overlap = SphereBox(a->WorldSphere(), b->WorldBox());
            else if (b->isSphere())
                overlap = SphereBox(b->WorldSphere(), a->WorldBox());
            else
                overlap = BoxBox(a->WorldBox(), b->WorldBox());
            if (!overlap) continue;
            uint64_t k = Key(a, b);
            next_.insert(k);
            // A pair overlapping in steps 1 and 2 is reported in step 1 only; if it is apart in
            // step 3 it drops out of the set, and a touch in step 4 is reported again.
            if (!overlapping_.contains(k)) entered.push_back({a, b});
        }
    }
    // The swap comes before the callbacks so that a Remove called from one erases its pairs from
    // the current set.
    overlapping_.swap(next_);
    // Callbacks run after the sweep, so whatever they change cannot upset it.
    for (const Entry& e : entered) {
        for (int side = 0; side < 2; ++side) {
            Collider* self = side == 0 ? e.a : e.b;
            Collider* other = side == 0 ? e.b : e.a;
            // If the first side's callback takes either collider out of the world, the second side
            // is not called.
            if (!self->slot_.registered || !other->slot_.registered) break;
            auto call = [other](Component* c) { c->OnTriggerEnter(other); };
            Rigidbody* rb = self->attachedRigidbody();
            physics_detail::SendToColliderAndBody(self->gameObject(), rb ? rb->gameObject() : nullptr, call);
        }
    }
}

bool PhysicsWorld3D::Raycast(Vector3 origin, Vector3 direction, RaycastHit& hit, float maxDistance,
                             int layerMask) const {
    hit = {};
    bool found = false;
    for (Collider* c : colliders_) {
        if (c->isTrigger() && !queriesHitTriggers) continue;
        // Layer 3 needs bit 8 of the mask. A mask of 0 hits nothing.
        if ((layerMask & (1 << (c->gameObject()->layer() & 31))) == 0) continue;
        RaycastHit h;
        // Once something is hit, its distance becomes the limit for the remaining colliders, so
        // the nearest hit wins; at equal distance the earlier one stays.
        if (c->Raycast(origin, direction, h, found ? hit.distance : maxDistance)) {
            if (!found || h.distance < hit.distance) hit = h;
            found = true;
        }
    }
    return found;
}

} // namespace engine
