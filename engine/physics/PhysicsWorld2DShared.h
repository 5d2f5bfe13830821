/*
 * Puts engine values into forms that Box2D and the change checks around a step can use.
 * RememberScale stores what a collider was built with, while Near, SameMatrix and Finite tell
 * whether a stored pose or scale still holds and whether a new pose may reach a body.
 */
#pragma once
// What the files of the 2D world share: the small conversions between components, transforms and
// Box2D, and the broad-phase query that both the collider rebuild and the queries use. Included only
// by PhysicsWorld2D*.cpp.
#include <box2d/box2d.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <type_traits>
#include <utility>

#include "engine/core/Transform.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/PhysicsWorld2D.h"
#include "engine/physics/Rigidbody2D.h"

namespace engine::world2d_detail {

inline Collider2D* ColliderOf(const b2Fixture* f) {
    return reinterpret_cast<Collider2D*>(const_cast<b2Fixture*>(f)->GetUserData().pointer);
}

// Both argument orders give the same key: ids 7 and 3 become 3 in the high half and 7 in the low
// half.
inline uint64_t PairKey(const Collider2D* a, const Collider2D* b) {
    auto ia = static_cast<uint32_t>(a->GetInstanceID());
    auto ib = static_cast<uint32_t>(b->GetInstanceID());
    if (ia > ib) std::swap(ia, ib);
    return (static_cast<uint64_t>(ia) << 32) | ib;
}

// The angle is where the rotated x axis points in the xy plane, so whole turns are lost: 270
// degrees comes back as -90.
inline float AngleZ(Quaternion q) {
    Vector3 r = q * Vector3::right();
    return std::atan2(r.y, r.x);
}

inline Quaternion RotationZ(float radians) {
    float h = radians * 0.5f;
    return {0.0f, 0.0f, std::sin(h), std::cos(h)};
}

// The tolerance grows with the first value, from 1e-5 at 0 to about 1e-3 at 100. NaN is near
// nothing.
inline bool Near(float a, float b) {
    return std::fabs(a - b) <= 1e-5f * (1.0f + std::fabs(a));
}
inline bool Near(Vector3 a, Vector3 b) {
    return Near(a.x, b.x) && Near(a.y, b.y) && Near(a.z, b.z);
}
inline bool Near(Quaternion a, Quaternion b) {
    return Near(a.x, b.x) && Near(a.y, b.y) && Near(a.z, b.z) && Near(a.w, b.w);
}
inline bool Finite(Vector3 v) {
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}
inline bool Finite(Quaternion q) {
    return std::isfinite(q.x) && std::isfinite(q.y) && std::isfinite(q.z) && std::isfinite(q.w);
}

// Compares bytes, so 0 and -0 differ; such a mismatch costs the callers only extra work.
inline bool SameMatrix(const Matrix4x4& a, const Matrix4x4& b) {
    return std::memcmp(&a, &b, sizeof(Matrix4x4)) == 0;
}

inline void RememberScale(Collider2D* c, Collider2D::Runtime& r) {
    Transform* t = c->transform();
    Transform* parent = t->parent();
    r.builtScale = t->lossyScale();
    r.builtLocalScale = t->localScale();
    r.builtParent = parent;
    if (parent) r.builtParentWorld = parent->localToWorldMatrix();
}

// A body frozen on one axis stays dynamic; PreStep and PostStep hold that axis.
inline b2BodyType TypeFor(const Rigidbody2D* rb) {
    switch (rb->bodyType()) {
    case RigidbodyType2D::Static:
        return b2_staticBody;
    case RigidbodyType2D::Kinematic:
        return b2_kinematicBody;
    case RigidbodyType2D::Dynamic:
        break;
    }
    // A dynamic body frozen on both axes stands still for everything that hits it.
    return HasFlag(rb->constraints(), RigidbodyConstraints2D::FreezePosition) ? b2_kinematicBody
                                                                              : b2_dynamicBody;
}

template <class F> struct QueryThunk final : b2QueryCallback {
    explicit QueryThunk(F& f) : fn(f) {}
    bool ReportFixture(b2Fixture* fixture) override { return fn(fixture); }
    F& fn;
};

} // namespace engine::world2d_detail

namespace engine {

// Box2D matches its enlarged broad-phase boxes, so visit can be given fixtures whose shapes lie
// outside box. Returning false from visit ends the search.
template <class F> void PhysicsWorld2D::QueryAabb(const b2AABB& box, F&& visit) {
    world2d_detail::QueryThunk<std::remove_reference_t<F>> thunk(visit);
    world_.QueryAABB(&thunk, box);
}

} // namespace engine
